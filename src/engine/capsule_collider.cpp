/*
 * Builds the world capsule from the transform's scaled axes, with Direction choosing the one its
 * segment follows.
 */
#include "engine/capsule_collider.h"

namespace tt {

TT_REGISTER_COMPONENT(CapsuleCollider)

CollisionShape CapsuleCollider::WorldShape() const {
    ShapeFrame f = Frame();
    // Clamped because it indexes the frame's three axes.
    int a = std::clamp(static_cast<int>(Direction), 0, 2);
    int b = (a + 1) % 3, c = (a + 2) % 3;
    float axisScale = glm::length(f.axis[a]);
    float radius = std::fabs(Radius) * std::max(glm::length(f.axis[b]), glm::length(f.axis[c]));
    // A capsule shorter than its diameter is a sphere.
    float halfSegment = std::max(0.0f, 0.5f * std::fabs(Height) * axisScale - radius);
    Vec3 mid = f.Point(Center);
    Vec3 dir = axisScale > 1e-9f ? f.axis[a] / axisScale : Vec3(0.0f);
    // Height 2 and Radius 0.5 along an axis scaled by 2, the others by 1, give halfSegment 1.5 and
    // a total height of 4.
    return CollisionShape::Capsule(mid - dir * halfSegment, mid + dir * halfSegment, radius);
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("Radius", Radius);
    r.Field("Height", Height);
    r.Field("Direction", Direction);
}

}  // namespace tt
