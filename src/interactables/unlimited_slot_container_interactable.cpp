/*
 * Keeps a pile of items on a generated grid of slots that grows on demand. Initialize builds the
 * first slots before the base class sets itself up, and GetSlotByStateType appends more when a
 * lookup finds none, up to the cap of a limitless pile. The slots, the item records and
 * ownedItemAmount describe the same pile, but the amount may exceed the slots, so removal has to
 * handle items with and without a slot.
 */
#include "interactables/unlimited_slot_container_interactable.h"

#include <algorithm>

#include "carry/collectable_object_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/container_slot.h"

namespace tt {

TT_REGISTER_COMPONENT(UnlimitedSlotContainerInteractable)

void UnlimitedSlotContainerInteractable::Reflect(Reflector& r) {
    ContainerInteractable::Reflect(r);
    r.Field("SlotsParent", slotsParent);
    r.Field("InitialSlotCount", initialSlotCount);
    r.Field("MaxShownSlots", maxShownSlots);
    r.Field("SlotRotation", slotRotation);
    r.Field("FirstSlotLocalPosition", firstSlotLocalPosition);
    r.Field("SlotZOffset", slotZOffset);
    r.Field("SlotYOffset", slotYOffset);
    r.Field("SlotXOffset", slotXOffset);
    r.Field("SlotXCapacity", slotXCapacity);
    r.Field("SlotZCapacity", slotZCapacity);
}

Vec3 UnlimitedSlotContainerInteractable::SlotLocalPosition(int i, int x, int z, const Vec3& first,
                                                           const Vec3& xOffset, const Vec3& yOffset,
                                                           const Vec3& zOffset) {
    // With x = 3 and z = 2 a layer holds 6 slots, so slot 10 lies in layer 1, row 3 % 2 = 1,
    // column 10 % 3 - 1 = 0. A zero x or z skips the divisions: without x the slots form one line,
    // and without z the rows go on in a single layer.
    const int layer = x * z == 0 ? 0 : i / (x * z);
    int row = x == 0 ? 0 : i / x;
    if (z != 0) row %= z;
    // Columns are centred on the first position: 3 across gives -1 to 1, while an even 4 gives -2
    // to 1, one more on the negative side.
    const int column = x == 0 ? i : (i % x) - x / 2;
    return first + yOffset * static_cast<float>(layer) + zOffset * static_cast<float>(row) +
           xOffset * static_cast<float>(column);
}

Transform* UnlimitedSlotContainerInteractable::SlotsParent() const {
    Transform* t = slotsParent.Get();
    return t ? t : transform();
}

// The index and its offset only choose the grid place; the slot itself is appended to the end of
// the list whatever they are.
ContainerSlot* UnlimitedSlotContainerInteractable::CreateNewSlot(int slotIndex, int slotIndexOffset) {
    GameObject* go = GameObject::Create("Slot", SlotsParent());
    Transform* t = go->transform();
    t->SetLocalScale(Vec3(1.0f));
    t->SetLocalRotation(Quat(1, 0, 0, 0));
    t->SetLocalPosition(SlotLocalPosition(slotIndex + slotIndexOffset, slotXCapacity, slotZCapacity,
                                          firstSlotLocalPosition, slotXOffset, slotYOffset, slotZOffset));
    // The position is local to the parent, but this rotation is set in world space and so replaces
    // the local one set above.
    t->SetRotation(math::Euler(slotRotation));
    ContainerSlot* slot = go->AddComponent<ContainerSlot>();
    slots.emplace_back(slot);
    return slot;
}

void UnlimitedSlotContainerInteractable::BuildSlots() {
    Transform* parent = SlotsParent();
    // Authored placeholder slots give way to the generated grid.
    for (Transform* child : std::vector<Transform*>(parent->Children()))
        if (child->gameObject()->GetComponent<ContainerSlot>()) Object::Destroy(child->gameObject());
    // The old entries may point at the placeholders just destroyed, and the new grid counts from
    // index 0.
    slots.clear();
    const InteractionData* data = interactionData();
    const int count = isLimitless ? initialSlotCount : (data ? data->Capacity : 0);
    // Reserves twice the starting count so that early growth needs no reallocation. A negative
    // count becomes 0 first, as the unsigned cast would turn it into a huge number.
    slots.reserve(static_cast<std::size_t>(std::max(count, 0)) * 2);
    for (int i = 0; i < count; ++i) CreateNewSlot(i, 0);
}

void UnlimitedSlotContainerInteractable::Initialize() {
    // A second run would destroy and rebuild slots that may already hold items.
    if (isInitialize) return;
    dynamicSlot = true;
    limitlessPile = isLimitless;
    ignoreContainerInit = true;
    const InteractionData* data = interactionData();
    objectData =
        data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId) : nullptr;
    if (!objectData) Log::Error("{}: station '{}' names no catalogue product", name(), InteractionId);
    BuildSlots();
    UpdateCapacityText();
    ContainerInteractable::Initialize();
}

void UnlimitedSlotContainerInteractable::LoadData() {
    // The container restores only limited stock; a limitless pile comes back the same way.
    const bool limitless = isLimitless;
    // While the base class restores with isLimitless cleared, this copy still tells RestCap,
    // KeepsWholeSavedPile and the slot cap that the pile is limitless.
    limitlessPile = limitless;
    isLimitless = false;
    ContainerInteractable::LoadData();
    isLimitless = limitless;
    UpdateCapacityText();
}

bool UnlimitedSlotContainerInteractable::IsFull() {
    if (isLimitless) return false;
    const InteractionData* data = interactionData();
    const int capacity = data ? data->Capacity : 0;
    // Slots being filled already claim their room: with capacity 10, 8 items held and 2 on the
    // way, nothing is left and the container is full.
    return capacity - GetSlotCountByStateType(SlotState::Filling) - ownedItemAmount <= 0;
}

int UnlimitedSlotContainerInteractable::RestCap() const {
    // -1 stands for no cap. Otherwise the cap never drops below the slots built at start: 30 shown
    // with 50 initial slots gives 50.
    if (!limitlessPile || maxShownSlots <= 0) return -1;
    return std::max(maxShownSlots, initialSlotCount);
}

bool UnlimitedSlotContainerInteractable::IsEmpty() const {
    return ownedItemAmount <= 0;
}

ContainerSlot* UnlimitedSlotContainerInteractable::GetSlotByStateType(SlotState state, bool inverse) {
    if (ContainerSlot* found = FindSlotByStateType(state, inverse)) return found;
    // Only a limitless pile is capped: a limited one stops at its capacity.
    if (limitlessPile && maxShownSlots > 0 &&
        static_cast<int>(slots.size()) >= std::max(maxShownSlots, initialSlotCount))
        return nullptr;
    // Slots are numbered from 0, so the current size is the next grid place: with 50 slots the new
    // one gets index 50.
    return CreateNewSlot(static_cast<int>(slots.size()), 0);
}

void UnlimitedSlotContainerInteractable::DeleteItemWithAnimation(int count, float animationTime) {
    const PoolType storage = StorageType();
    for (int n = 0; n < count && HoldsAnyItem(); ++n) {
        // Unshown items go first: with 120 held and 100 slots, the first 20 removals leave the
        // slots alone, and only then does the visible pile shrink.
        if (ownedItemAmount > static_cast<int>(slots.size())) {
            // Beyond the slots: held unshown, yet a stray shown object still goes home.
            if (GameObject* go = TakeTop().ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(storage, go);
        } else if (objectDatas.empty()) {
            // Leaves before the decrement below, so the amount is not lowered for an item that was
            // never taken.
            break;
        } else {
            ContainerSlot* slot = FindSlotByStateType(SlotState::Filled, true);
            if (!slot) {
                objectDatas.pop_back();
            } else {
                CollectableObject item = slot->EmptySlot(storage);
                GameObject* shown = item.ActiveGameObject.Get();
                // The last filled slot need not match the last record, so the record holding the
                // same object is searched for. The last record is the fallback when nothing is
                // shown or nothing matches.
                auto it = objectDatas.end() - 1;
                for (auto i = objectDatas.begin(); i != objectDatas.end(); ++i)
                    if (shown && i->ActiveGameObject.Get() == shown) it = i;
                objectDatas.erase(it);
                if (shown) {
                    // The slot and the record are free at once, while the object goes back to its
                    // pool only after shrinking. The Ref covers an object destroyed in the
                    // meantime.
                    Ref<GameObject> object(shown);
                    Tween::Scale(shown->transform(), 0.0f, animationTime).OnComplete([object, storage] {
                        if (GameObject* go = object.Get()) PoolingSystem::Instance()->Destroy(storage, go);
                    });
                }
            }
        }
        --ownedItemAmount;
        UpdateCapacityText();
    }
}

}  // namespace tt
