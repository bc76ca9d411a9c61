// UiRenderer: the UI pass. Draws every world canvas (after the 3D scene,
// depth-tested against it so walls hide labels behind them) and then every
// screen canvas over everything, from one dynamic vertex buffer and one
// atlas texture holding the procedural sprites and both font weights. Owned
// by the front end next to the SceneRenderer; Load once the GL context is
// current, Prepare + Draw after SceneRenderer::Draw, before the swap.
#pragma once
#include <string>

#include "engine/math.h"
#include "render/gl.h"
#include "render/shader_program.h"
#include "render/ui_atlas.h"
#include "render/ui_batch.h"

namespace tt::render {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer() { Unload(); }
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Reads the atlas baked ahead of time (bakedAtlasFile, when named) or
    // else rasterises sprites and fonts, then creates the GL objects. A
    // missing font is logged and leaves texts undrawn; false only when GL
    // setup fails.
    bool Load(const std::string& fontDirectory, const std::string& bakedAtlasFile = "");
    void Unload();
    // CPU half: the batch for this frame (viewProjection and camera of the 3D scene).
    void Prepare(const Mat4& viewProjection, const Vec3& cameraPosition, int widthPx, int heightPx);
    // GL half: upload and draw into the window's framebuffer.
    void Draw();
    const UiStats& Stats() const { return batch.Stats(); }

private:
    UiAtlas atlas;
    UiBatch batch;
    ShaderProgram shader;
    GLint matrixLocation = -1;
    GLint atlasLocation = -1;
    GLuint texture = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::size_t vertexBufferBytes = 0;
    Mat4 worldMatrix{1.0f};
    int frameWidth = 0;
    int frameHeight = 0;
    bool loaded = false;
};

}  // namespace tt::render
