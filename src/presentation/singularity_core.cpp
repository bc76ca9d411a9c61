#include "presentation/singularity_core.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/sphere_collider.h"
#include "presentation/singularity_pullable.h"

namespace tt {

TT_REGISTER_COMPONENT(SingularityCore)

void SingularityCore::Awake() {
    sphere = gameObject()->GetComponent<SphereCollider>();
    if (!sphere) {
        Log::Error("{} has a SingularityCore but no SphereCollider", gameObject()->name());
        return;
    }
    sphere->IsTrigger = true;
}

bool SingularityCore::Swallow(Collider* other) {
    SingularityPullable* mark = SingularityPullable::Of(other);
    if (!mark || !mark->Pullable) return false;
    mark->gameObject()->SetActive(false);
    return true;
}

void SingularityCore::OnTriggerEnter(Collider* other) {
    // Something that may be marked later is kept and looked at again each step.
    if (sphere && !Swallow(other)) occupants.Add(other);
}

void SingularityCore::FixedUpdate() {
    if (!sphere) return;
    occupants.Refresh(sphere);
    // By index: switching an object off may report its exit, which edits the list.
    const auto& inside = occupants.Inside();
    for (std::size_t i = 0; i < inside.size(); ++i)
        if (Collider* c = inside[i].Get()) Swallow(c);
}

}  // namespace tt
