/*
 * Keeps a shared list of enabled cameras and converts points between world, clip and screen space.
 * OnEnable and OnDisable maintain the list that main() searches. Projecting to pixels multiplies
 * the view and projection matrices, and the ray conversion inverts the same product, so the two
 * directions agree. The matrices are rebuilt from the transform and fields on each call.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(Camera)

namespace {
// Held in the order the cameras were enabled, which decides main() when no tag matches.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::Reflect(Reflector& r) {
    r.Field("FieldOfView", FieldOfView);
    r.Field("NearClipPlane", NearClipPlane);
    r.Field("FarClipPlane", FarClipPlane);
    r.Field("BackgroundColor", BackgroundColor);
    r.Field("Orthographic", Orthographic);
    r.Field("OrthographicSize", OrthographicSize);
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

// The live list, not a copy: enabling or disabling a camera while iterating over it invalidates
// the iteration.
const std::vector<Camera*>& Camera::Enabled() {
    return Registry();
}

Camera* Camera::main() {
    const auto& list = Registry();
    for (Camera* c : list)
        if (c->CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

Mat4 Camera::ViewMatrixFor(const Vec3& position, const Quat& rotation) {
    // Rows are the camera's right, up and backward axes: the engine's Right()
    // is screen right, which makes this view a mirror of a right-handed
    // look-at (the renderer flips its front-face winding to match).
    const Vec3 r = rotation * math::Right();
    const Vec3 u = rotation * math::Up();
    const Vec3 f = rotation * math::Forward();
    Mat4 v(1.0f);
    // glm indexes column first, so each of these lines fills one row.
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z;
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z;
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z;
    v[3][0] = -glm::dot(r, position);
    v[3][1] = -glm::dot(u, position);
    // With the camera at z = -10 looking along +Z, the world origin gets view z = -10, which is 10
    // units in front.
    v[3][2] = glm::dot(f, position);
    return v;
}

Mat4 Camera::ViewMatrix() const {
    return ViewMatrixFor(transform()->Position(), transform()->Rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    aspect = std::max(aspect, 1e-4f);
    const float nearZ = std::max(NearClipPlane, 1e-3f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.31.
    const float farZ = std::max(FarClipPlane, nearZ + 1e-2f);
    if (Orthographic) {
        const float h = OrthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    }
    return glm::perspective(std::clamp(FieldOfView, 1.0f, 179.0f) * math::DEG2RAD, aspect, nearZ, farZ);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 size) const {
    const Vec4 viewPos = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(size.x / std::max(size.y, 1.0f)) * viewPos;
    const float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // Under perspective w is negative behind the camera, so x and y come out mirrored there; check
    // the returned z first.
    const Vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -viewPos.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    InputState& in = World::Current().Input();
    return WorldToScreenPoint(
        world, Vec2(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())));
}

void Camera::ScreenPointToRay(Vec2 px, Vec2 size, Vec3& origin, Vec3& direction) const {
    const Mat4 inv = glm::inverse(ProjectionMatrix(size.x / std::max(size.y, 1.0f)) * ViewMatrix());
    const Vec2 ndc(px.x / std::max(size.x, 1.0f) * 2.0f - 1.0f, px.y / std::max(size.y, 1.0f) * 2.0f - 1.0f);
    // Unprojects the pixel at both ends of the depth range, so the ray starts on the near plane,
    // not at the camera's position.
    Vec4 nearPt = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPt = inv * Vec4(ndc, 1.0f, 1.0f);
    nearPt /= nearPt.w;
    farPt /= farPt.w;
    origin = Vec3(nearPt);
    direction = math::Normalized(Vec3(farPt) - Vec3(nearPt));
}

}  // namespace tt
