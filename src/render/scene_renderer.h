// SceneRenderer: draws the 3D scene of the current World: every enabled
// MeshRenderer, lit by the main DirectionalLight (with a soft shadow map)
// and the RenderSettings ambient hemisphere, seen from Camera::main() (or a
// default top-down view). Owned by the front end; Load once its GL context
// is current, Render after the frame's LateUpdate, before any UI pass and the
// buffer swap. Draw lists are reused from frame to frame: after warm-up a
// frame allocates nothing. Instances are batched per mesh kind, one
// instanced draw per kind and pass; painted renderers (a "_MaskTexture")
// are drawn one by one after the batches. Round meshes small on screen, and
// every caster in the shadow map, use the kind's lower-detail mesh; only
// casters whose shadow can fall into the view are drawn into the map. It also hosts the PaintRenderer
// that runs the game's paint command lists.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "render/mesh_cache.h"
#include "render/paint_renderer.h"
#include "render/shader_program.h"
#include "render/shadow_frustum.h"
#include "render/shadow_map.h"

namespace tt::render {

struct RenderStats {
    int renderers = 0;  // enabled MeshRenderers
    int visible = 0;    // drawn in the main view
    int casters = 0;    // drawn into the shadow map
    int drawCalls = 0;
    std::size_t triangles = 0;  // both passes
};

class SceneRenderer {
public:
    // Where the view comes from when a scene has no camera: high above and
    // behind the origin, looking down at it.
    static constexpr Vec3 DEFAULT_CAMERA_POSITION{0.0f, 14.0f, -9.0f};
    static constexpr int SHADOW_MAP_SIZE = 2048;

    SceneRenderer() = default;
    ~SceneRenderer() { Unload(); }
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Load();
    void Unload();
    // Prepare + Draw.
    void Render(int widthPx, int heightPx);
    // CPU half: view, light frustum and the culled, batched draw lists.
    void Prepare(int widthPx, int heightPx);
    // GL half: uploads the lists, draws the shadow map, then the scene into
    // the window's framebuffer (0), cleared to the camera's background.
    void Draw();
    const RenderStats& Stats() const { return stats; }
    // The view of the last Prepare, for passes drawn into the same 3D space (world canvases).
    const Mat4& ViewProjection() const { return frameView.viewProjection; }
    const Vec3& CameraPosition() const { return frameView.position; }

private:
    struct MaskedInstance {
        std::size_t slot = 0;
        SceneInstance instance;
        TextureRef mask;
    };
    struct View {
        Mat4 viewProjection{1.0f};
        Vec3 position{0, 0, 0};
        Color background;
        std::array<Vec4, 6> planes{};  // frustum planes, normals pointing inside
        float pixelsPerRadian = 0.0f;  // screen pixels a size subtends per unit of distance
    };
    struct Lighting {
        Vec3 direction{0, -1, 0};  // the light travels along it
        Vec3 color{1, 1, 1};       // linear, intensity applied
        float shadowStrength = 0;
        Vec3 sky{0, 0, 0};  // linear, intensity applied
        Vec3 ground{0, 0, 0};
    };
    static Lighting ResolveLighting();
    View ResolveView(float aspect) const;
    void Collect();
    void Upload();
    void DrawShadowPass();
    void DrawScenePass();

    static constexpr std::size_t SLOTS = MeshCache::SLOTS;

    MeshCache meshes;
    PaintRenderer paint;
    std::vector<MaskedInstance> masked;
    std::size_t maskedOffset = 0;
    int maskTextureId = -1;
    ShadowMap shadowMap;
    ShaderProgram sceneShader;
    ShaderProgram shadowShader;
    GLuint instanceBuffer = 0;
    std::size_t instanceBufferBytes = 0;

    std::array<std::vector<SceneInstance>, SLOTS> visible;
    std::array<std::vector<Mat4>, SLOTS> casters;
    std::array<std::size_t, SLOTS> visibleOffset{};
    std::array<std::size_t, SLOTS> casterOffset{};
    RenderStats stats;
    View frameView;
    Lighting frameLighting;
    ShadowFrustum frameShadow;
    int frameWidth = 0;
    int frameHeight = 0;

    struct SceneUniforms {
        GLint viewProjection = -1, shadowMatrix = -1, lightDirection = -1, shadowNormalOffset = -1;
        GLint lightColor = -1, skyColor = -1, groundColor = -1, cameraPosition = -1;
        GLint shadowStrength = -1, shadowTexel = -1, shadowMap = -1, useMask = -1, mask = -1;
    } sceneU;
    GLint shadowLightViewProjection = -1;
    bool loaded = false;
};

}  // namespace tt::render
