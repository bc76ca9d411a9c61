/*
 * Builds the world-space collision sphere from the authored values and reflects Radius after the
 * base collider's fields.
 */
#include "engine/sphere_collider.h"

#include "engine/reflector.h"

namespace tt {

TT_REGISTER_COMPONENT(SphereCollider)

CollisionShape SphereCollider::WorldShape() const {
    ShapeFrame f = Frame();
    // Axis lengths 1, 2 and 3 turn a Radius of 0.5 into 1.5.
    float scale = std::max({glm::length(f.axis[0]), glm::length(f.axis[1]), glm::length(f.axis[2])});
    return CollisionShape::Sphere(f.Point(Center), std::fabs(Radius) * scale);
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("Radius", Radius);
}

}  // namespace tt
