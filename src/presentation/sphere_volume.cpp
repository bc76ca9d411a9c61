#include "presentation/sphere_volume.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/sphere_collider.h"

namespace tt {

void SphereVolume::Awake() {
    sphere = gameObject()->GetComponent<SphereCollider>();
    if (!sphere) {
        Log::Error("{} has a {} but no SphereCollider", gameObject()->name(), VolumeName());
        return;
    }
    sphere->IsTrigger = true;
}

void SphereVolume::OnTriggerEnter(Collider* other) {
    if (sphere && Admit(other)) occupants.Add(other);
}

void SphereVolume::FixedUpdate() {
    if (!sphere) return;
    occupants.Refresh(sphere);
    // By index: what a step does (switching an object off) may report an exit, which edits the list.
    const auto& inside = occupants.Inside();
    for (std::size_t i = 0; i < inside.size(); ++i)
        if (Collider* c = inside[i].Get()) Stay(c);
}

}  // namespace tt
