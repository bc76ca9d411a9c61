/*
 * Builds the world box from the transform's frame and reflects Size after the base collider's own
 * fields.
 */
#include "engine/box_collider.h"

#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(BoxCollider)

CollisionShape BoxCollider::WorldShape() const {
    return CollisionShape::BoxInFrame(Frame(), Center, Size);
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("Size", Size);
}

}  // namespace tt
