/*
 * Turns elapsed time into money bales. Update waits out the period and calls Earn, which makes the
 * bales at the spawn point and passes them to AddBales to be flown into empty slots. The period is
 * measured from lastIncreaseMoneyTime, which the base class first sets in Start.
 */
#include "interactables/vending_auto_interactable.h"

#include <algorithm>

#include "carry/collectable_object_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "interactables/container_slot.h"

namespace tt {

TT_REGISTER_COMPONENT(VendingAutoInteractable)

void VendingAutoInteractable::Reflect(Reflector& r) {
    VendingInteractable::Reflect(r);
    r.Field("MoneyIncreaseTime", moneyIncreaseTime);
    r.Field("MoneyIncreaseAmount", moneyIncreaseAmount);
}

void VendingAutoInteractable::Update() {
    const float now = Time::TimeSinceStart();
    if (now <= lastIncreaseMoneyTime + moneyIncreaseTime) return;
    // Returns without moving the timestamp, so a machine that was full past its period earns on
    // the first Update after room appears.
    if (ownedItemAmount >= capacity) return;
    Earn();
    lastIncreaseMoneyTime = now;
}

bool VendingAutoInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    return VendingInteractable::LoadInteraction(interactor);
}

void VendingAutoInteractable::Earn(float totalSeconds) {
    // Its authored amount: the fee is what customers pay, and none pays into this machine.
    const int count = std::min(moneyIncreaseAmount, GetAvailableCount());
    if (count <= 0) return;
    earnScratch.clear();
    const Vec3 from = SpawnPoint()->Position();
    for (int i = 0; i < count; ++i) earnScratch.push_back(MakeBale(from));
    AddBales(earnScratch, totalSeconds);
    // The member vector keeps its buffer for the next earning but holds no bales between calls.
    earnScratch.clear();
}

void VendingAutoInteractable::AddBales(std::vector<CollectableObject>& bales, float totalSeconds) {
    const int room = std::max(0, GetAvailableCount());
    while (static_cast<int>(bales.size()) > room) {
        if (GameObject* go = bales.back().ActiveGameObject.Get())
            PoolingSystem::Instance()->Destroy(PoolType::Money, go);
        bales.pop_back();
    }
    if (bales.empty()) return;
    // The total is shared out after the surplus is dropped: 4 bales over 1 second get 0.25 seconds
    // each. The empty check above rules out a division by zero.
    const float seconds = totalSeconds / static_cast<float>(bales.size());
    for (CollectableObject& bale : bales) {
        // Asked again for each bale, because those already sent take up room.
        if (GetAvailableCount() <= 0) break;
        ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
        slot->FillSlot(bale, PoolType::Empty, nullptr, false);
        FlyIntoSlot(bale.ActiveGameObject.Get(), slot, seconds, -1);
    }
}

}  // namespace tt
