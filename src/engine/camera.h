// Camera: the point of view the renderer draws the scene from, and the
// conversions between world and screen the UI and the game need. Lives on a
// GameObject; the first enabled one (one tagged "MainCamera" wins) is main().
// The view follows the editor convention: the camera looks along its
// transform's +Z, its +X is screen right and +Y screen up, so an object moved
// along the game's Right() moves right on screen. Screen points are window
// pixels with the origin at the bottom-left, like InputState's pointers.
#pragma once
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

class Camera : public Component {
public:
    TT_COMPONENT(Camera)

    static constexpr float DEFAULT_FIELD_OF_VIEW = 40.0f;
    static constexpr float DEFAULT_NEAR_CLIP_PLANE = 0.3f;
    static constexpr float DEFAULT_FAR_CLIP_PLANE = 120.0f;
    static constexpr Color DEFAULT_BACKGROUND_COLOR = Color::FromHex(0xF2E2CC);

    float FieldOfView = DEFAULT_FIELD_OF_VIEW;  // vertical, degrees
    float NearClipPlane = DEFAULT_NEAR_CLIP_PLANE;
    float FarClipPlane = DEFAULT_FAR_CLIP_PLANE;
    Color BackgroundColor = DEFAULT_BACKGROUND_COLOR;
    bool Orthographic = false;
    float OrthographicSize = 6.0f;  // half the visible height in metres

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();
    static const std::vector<Camera*>& Enabled();

    // World to GL view space (looking down -Z).
    Mat4 ViewMatrix() const;
    // View to GL clip space for a width/height ratio.
    Mat4 ProjectionMatrix(float aspect) const;
    // (x, y) in pixels from the bottom-left; z = distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSizePx) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // A ray from the camera through a screen point; direction has unit length.
    void ScreenPointToRay(Vec2 screenPx, Vec2 screenSizePx, Vec3& origin, Vec3& direction) const;

    // The same matrices for a view given by position and rotation, used by
    // the renderer when a scene has no camera.
    static Mat4 ViewMatrixFor(const Vec3& position, const Quat& rotation);
};

}  // namespace tt
