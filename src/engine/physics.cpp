/*
 * Forwards each static query to the PhysicsWorld of whichever World is current at the call, and
 * resolves a hit's collider to its transform or body on request.
 */
#include "engine/physics.h"

#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/world.h"

namespace tt {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
// Also null for a hit on a collider without a body, so callers must check even after a successful
// cast.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    return World::Current().Physics().Raycast(origin, direction, maxDistance, layerMask, hit,
                                              includeTriggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, int layerMask,
                           bool includeTriggers) {
    return World::Current().Physics().OverlapSphere(center, radius, results, layerMask, includeTriggers);
}

}  // namespace tt
