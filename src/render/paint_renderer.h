// PaintRenderer: runs the game's recorded paint work (CommandBuffer) in
// GL ES 3, as the graphics backend of Graphics::ExecuteCommandBuffer. Render
// textures become RGBA8 textures with a framebuffer each, made (cleared to
// transparent) the first time anything uses them and deleted when the game
// releases them. Draws put a mesh in its UV space; blits draw one triangle
// over the target. The paint shaders are the game's shader assets; a broken
// one logs its file and the reason and switches painting off, nothing else.
// Owned by the SceneRenderer; Load/Unload with its GL context current.
#pragma once
#include <array>
#include <vector>

#include "engine/graphics.h"
#include "engine/material_property_block.h"
#include "engine/shader.h"
#include "render/gl.h"
#include "render/shader_program.h"

namespace tt::render {

class MeshCache;

class PaintRenderer : public IGraphicsBackend {
public:
    PaintRenderer() = default;
    ~PaintRenderer() override { Unload(); }
    PaintRenderer(const PaintRenderer&) = delete;
    PaintRenderer& operator=(const PaintRenderer&) = delete;

    // Registers as the graphics backend when every paint shader compiles.
    bool Load(const MeshCache& meshes);
    void Unload();
    bool enabled() const { return loaded; }

    void Execute(const CommandBuffer& commands) override;
    void OnTextureReleased(TextureRef texture) override;
    // The GL texture of a live render texture (made on first use); 0 for a released one or when off.
    GLuint TextureOf(TextureRef texture);

    static constexpr const char* SHADER_NAMES[3] = {"Paint/SpherePaint", "Paint/FillPaint",
                                                    "Paint/ExtendIslands"};

private:
    struct Target {
        TextureRef ref;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    struct Program {
        const Shader* shader = nullptr;
        ShaderProgram program;
        GLint model = -1;
        std::vector<GLint> locations;  // by property id; UNKNOWN until asked
    };
    static constexpr GLint UNKNOWN = -2;

    Target* Ensure(TextureRef ref);
    void Drop(Target& t);
    Program* ProgramOf(const Shader* shader);
    GLint Location(Program& p, int propertyId);
    // Sets the command's values; textures take units from firstUnit on.
    void Apply(Program& p, const MaterialPropertyBlock& block, int firstUnit);
    void Bind(const Target& t);

    const MeshCache* meshCache = nullptr;
    std::array<Program, 3> programs;
    Program copy;
    GLuint emptyVao = 0;
    std::vector<Target> targets;  // by texture slot
    int mainTexId = -1;
    bool loaded = false;
};

}  // namespace tt::render
