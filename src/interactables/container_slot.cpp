/*
 * Keeps the one item a container place shows and moves it between Empty, Filling and Filled. An
 * instant fill places and paints the object at once, while the other kind only records the item
 * and leaves the flight to its caller. Emptying changes the state but keeps the record, so the
 * state, not the content, tells whether the slot is in use.
 */
#include "interactables/container_slot.h"

#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "presentation/mat_service.h"

namespace tt {

TT_REGISTER_COMPONENT(ContainerSlot);
TT_REGISTER_COMPONENT(WaitSlot);

void ContainerSlot::Awake() {
    // One item shown, and the one before it while it is still leaving.
    transform()->ReserveChildren(2);
}

void ContainerSlot::FillSlot(const CollectableObject& item, PoolType storageType, const GMat* material,
                             bool isInstant) {
    content = item;
    if (!isInstant) {
        state = SlotState::Filling;
        return;
    }
    if (storageType != PoolType::Empty)
        content.ActiveGameObject = PoolingSystem::Instance()->Create(storageType, transform());
    // The slot's material fills in only for an item without a colour group; one that has its own
    // keeps it.
    if (material && content.ObjectMat.matColorGroup == MatColorGroup::UNDEFINED)
        content.ObjectMat = *material;
    if (GameObject* go = content.ActiveGameObject.Get()) {
        MatService::PaintItem(go, content.ObjectMat);
        Transform* t = go->transform();
        // The object is parented first, so the zero position, identity rotation and unit scale
        // below are relative to this slot.
        t->SetParent(transform(), false);
        t->SetLocalPosition(Vec3(0.0f));
        t->SetLocalRotation(Quat(1, 0, 0, 0));
        t->SetLocalScale(Vec3(1.0f));
    }
    state = SlotState::Filled;
}

CollectableObject ContainerSlot::EmptySlot(PoolType) {
    state = SlotState::Empty;
    return content;
}

}  // namespace tt
