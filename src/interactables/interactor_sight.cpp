/*
 * Answers facing questions with two kinds of ray: Sees casts through the whole physics world, so
 * the nearest hit decides, while LineMeets tests one collider's shape alone. Both start
 * SIGHT_HEIGHT above the given position.
 */
#include "interactables/interactor_sight.h"

#include "carry/carry_controller.h"
#include "engine/collider.h"
#include "engine/collision_shape.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "interactables/iinteractor.h"

namespace tt {

namespace {
// Far beyond any floor: the ray has no practical length limit.
constexpr float SIGHT_DISTANCE_METERS = 1e6f;
}  // namespace

bool InteractorSight::Sees(IInteractor* interactor, const GameObject* area, bool includeTriggers) {
    CarryController* carry = interactor ? interactor->carryController() : nullptr;
    if (!carry || !area) return false;
    const Transform* body = carry->transform();
    const Vec3 origin = body->Position() + Vec3(0.0f, SIGHT_HEIGHT, 0.0f);
    RaycastHit hit;
    // The object owning the hit collider is compared by identity, so a hit on a different object,
    // even one attached to area, gives false.
    return Physics::Raycast(origin, body->Forward(), SIGHT_DISTANCE_METERS, LayerMask::EVERYTHING, hit,
                            includeTriggers) &&
           hit.collider && hit.collider->gameObject() == area;
}

bool InteractorSight::LineMeets(const Vec3& position, const Vec3& forward, const Collider& collider) {
    const Vec3 direction = math::Normalized(forward);
    // A zero facing has no direction to cast along, so it counts as not meeting the collider.
    if (direction == Vec3(0.0f)) return false;
    float distance = 0.0f;
    Vec3 normal{0.0f};
    return RaycastShape(collider.CurrentShape(), position + Vec3(0.0f, SIGHT_HEIGHT, 0.0f), direction,
                        SIGHT_DISTANCE_METERS, distance, normal);
}

bool InteractorSight::HasTriggerCollider(const GameObject* area) {
    const Collider* collider = area ? area->GetComponent<Collider>() : nullptr;
    return collider && collider->IsTrigger;
}

}  // namespace tt
