/*
 * Builds a scene that can be judged from two pixels. A camera looks straight down on a blue plane,
 * a brush component paints it red in a single update, and CheckPaintedFrame later reads the centre
 * and a point near the corner back from the framebuffer. The painted frame must have been drawn by
 * then, and the GL context must be current on the calling thread.
 */
#include "app/tools/paint_check.h"

#include <array>
#include <cstdint>

#include "engine/camera.h"
#include "engine/directional_light.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/render_settings.h"
#include "engine/transform.h"
#include "presentation/paint_manager.h"
#include "presentation/paintable.h"
#include "render/gl.h"

namespace tt::app {

namespace {
constexpr Color BASE_COLOR = Color::FromHex(0x4A72C8);
constexpr int PAINT_FRAME = 3;  // the paintable has set itself up by then

// Paints one spot on the plane's centre once its textures exist.
class PaintCheckBrush : public Component {
public:
    Ref<Paintable> target;
    int frames = 0;
    void Update() override {
        // Equality limits the painting to one frame; if the target is gone by then, nothing is
        // painted later either.
        if (++frames != PAINT_FRAME || !target) return;
        PaintManager::Instance()->Paint(target.Get(), Vec3(0, 0, 0), 0.9f, 0.8f, 1.0f, Color(1, 0, 0, 1));
    }
};

std::array<std::uint8_t, 4> PixelAt(int x, int y) {
    std::array<std::uint8_t, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}
}  // namespace

void BuildPaintCheckScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 5, 0});
    // The view runs along -y, so a y up vector would be parallel to it; +z serves instead.
    camera->transform()->SetRotation(math::LookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
    camera->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(math::Euler(80.0f, 0.0f, 0.0f));
    sun->AddComponent<DirectionalLight>()->ShadowStrength = 0.0f;
    GameObject::Create("Render Settings")->AddComponent<RenderSettings>();

    GameObject* cloth = GameObject::Create("Cloth");
    cloth->transform()->SetLocalScale(Vec3(10, 1, 10));
    auto* r = cloth->AddComponent<MeshRenderer>();
    r->Mesh = MeshKind::Plane;
    r->BaseColor = BASE_COLOR;
    auto* paintable = cloth->AddComponent<Paintable>();
    GameObject::Create("Brush")->AddComponent<PaintCheckBrush>()->target = paintable;
}

bool CheckPaintedFrame(int w, int h) {
    const auto centre = PixelAt(w / 2, h / 2);
    const auto corner = PixelAt(w / 20, h / 20);
    Log::Info("paint check: centre rgb {} {} {}, corner rgb {} {} {}", centre[0], centre[1], centre[2],
              corner[0], corner[1], corner[2]);
    // Ratios allow for shading: 200, 60, 50 passes, but 200, 110, 50 fails, as 200 is not above
    // 220.
    const bool red = centre[0] > 150 && centre[0] > 2 * centre[1] && centre[0] > 2 * centre[2];
    // The unshaded base has red 74 and blue 200, well past the margin of 40.
    const bool base = corner[2] > corner[0] + 40;
    if (!red) Log::Error("paint check: the painted spot is not red at the centre");
    if (!base) Log::Error("paint check: the far corner lost the plane's own colour");
    return red && base;
}

}  // namespace tt::app
