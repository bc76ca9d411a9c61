/*
 * Keeps a duplicate-free list of the colliders inside a trigger, filled and emptied by the owner's
 * calls and pruned by Refresh against the physics contacts.
 */
#include "engine/trigger_occupants.h"

#include <algorithm>

#include "engine/physics_world.h"
#include "engine/world.h"

namespace tt {

void TriggerOccupants::Add(Collider* other) {
    if (!other) return;
    // A second enter for the same collider must not make it count twice.
    for (const Ref<Collider>& c : inside)
        if (c.Get() == other) return;
    inside.emplace_back(other);
}

void TriggerOccupants::Remove(Collider* other) {
    std::erase_if(inside, [other](const Ref<Collider>& c) { return c.Get() == other; });
}

void TriggerOccupants::Refresh(const Collider* volume) {
    const PhysicsWorld& physics = World::Current().Physics();
    std::erase_if(inside, [&](const Ref<Collider>& c) {
        const Collider* other = c.Get();
        // The null test comes first because a destroyed collider must not be asked for its state.
        return !other || !other->isActiveAndEnabled() || !physics.AreTouching(volume, other);
    });
}

}  // namespace tt
