/*
 * Finds the mark that speaks for a collider, so a body made of several colliders can do with a
 * single mark.
 */
#include "presentation/singularity_pullable.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"

namespace tt {

TT_REGISTER_COMPONENT(SingularityPullable)

SingularityPullable* SingularityPullable::Of(const Collider* collider) {
    if (!collider) return nullptr;
    // A mark on the collider's own object wins, so one part can be exempt while the rest of its
    // body stays pullable.
    if (auto* mark = collider->gameObject()->GetComponent<SingularityPullable>()) return mark;
    if (Rigidbody* body = collider->attachedRigidbody())
        return body->gameObject()->GetComponent<SingularityPullable>();
    return nullptr;
}

}  // namespace tt
