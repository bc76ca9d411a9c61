// TriggerOccupants: the colliders that are inside one trigger right now, for
// components that act on everything "staying" in their volume each fixed
// step. The owner adds a collider on its enter event; Refresh drops the ones
// that have left, were disabled or destroyed, so a missed exit cannot leave a
// stale entry. Owned by value by its component; used from the fixed step.
#pragma once
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"

namespace tt {

class TriggerOccupants {
public:
    // Room for this many before the first growth; set once at creation.
    explicit TriggerOccupants(std::size_t expected = 8) { inside.reserve(expected); }

    void Add(Collider* other);
    void Remove(Collider* other);
    void Clear() { inside.clear(); }
    // Keeps only the colliders still touching `volume` (order not kept).
    void Refresh(const Collider* volume);
    const std::vector<Ref<Collider>>& Inside() const { return inside; }

private:
    std::vector<Ref<Collider>> inside;
};

}  // namespace tt
