// ContainerSlot: one place of a container that shows one held item (a shelf
// hook, a table spot, a tray). The item record stays after the slot empties;
// the state says whether something shows, is flying in or nothing is there.
// Lives as a child of its container; driven by the container's routines.
#pragma once
#include "carry/collectable_object.h"
#include "core/pool_type.h"
#include "core/station_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

struct GMat;

class ContainerSlot : public Component {
public:
    TT_COMPONENT(ContainerSlot)

    // Room for the item the slot shows (and one still on its way out), made
    // with the slot rather than when a pile first reaches it.
    void Awake() override;

    // Not instant: only remembers the item and marks it Filling (the caller
    // flies the item in). Instant: a new pooled object shows the item unless
    // storageType is PoolType::Empty; an item without a colour group takes
    // material.
    void FillSlot(const CollectableObject& item, PoolType storageType, const GMat* material, bool isInstant);
    // Marks the slot Empty and hands back its item (its shown object goes with it).
    CollectableObject EmptySlot(PoolType storageType);

    SlotState slotState() const { return state; }
    void SetSlotState(SlotState s) { state = s; }
    const CollectableObject& GetSlotContent() const { return content; }
    CollectableObject& GetSlotContent() { return content; }
    void SetSlotContent(const CollectableObject& item) { content = item; }

private:
    CollectableObject content;
    SlotState state = SlotState::Empty;
};

// WaitSlot: a spot by a container where an agent stands while it waits; the
// AI brains set its state. Child of its container.
class WaitSlot : public Component {
public:
    TT_COMPONENT(WaitSlot)
    SlotState slotState = SlotState::Empty;
};

}  // namespace tt
