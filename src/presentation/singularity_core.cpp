/*
 * Switches off the object that carries the mark, which may be the parent body rather than the
 * collider that touched the sphere.
 */
#include "presentation/singularity_core.h"

#include "engine/game_object.h"
#include "presentation/singularity_pullable.h"

namespace tt {

TT_REGISTER_COMPONENT(SingularityCore)

bool SingularityCore::Swallow(Collider* other) {
    SingularityPullable* mark = SingularityPullable::Of(other);
    if (!mark || !mark->Pullable) return false;
    mark->gameObject()->SetActive(false);
    return true;
}

}  // namespace tt
