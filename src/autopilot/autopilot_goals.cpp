#include "autopilot/autopilot_goals.h"

#include <algorithm>

#include "autopilot/autopilot_brain.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/istock_holder.h"
#include "interactables/manifacturer_interactable.h"

namespace tt {

namespace {

ContainerInteractable* AsContainer(Interactable& station) {
    if (station.interactableType() != InteractableType::Container) return nullptr;
    return dynamic_cast<ContainerInteractable*>(&station);
}

int ProductIdOf(const Interactable& station) {
    const InteractionData* data = station.interactionData();
    return data ? data->CollectableObjectId : -1;
}

bool BackIsFull(AutopilotBrain& brain) {
    CarryController* carry = brain.carryController();
    return !carry || carry->CheckIsFull(CarryPointType::Back);
}

// A pile she may take onto her back: the till's own, or its pickup mat's.
bool HasMoneyFor(AutopilotBrain& brain, Interactable& station) {
    if (station.interactableType() == InteractableType::CollectMoney) {
        auto* mat = dynamic_cast<CollectMoneyInteractable*>(&station);
        auto* pile = mat ? dynamic_cast<IStockHolder*>(mat->cashRegister()) : nullptr;
        return pile && pile->HasGetter(brain.characterType()) && pile->OwnedItemAmount() > 0 &&
               CollectMoneyInteractable::IsAnyCashierHired();
    }
    if (station.interactableType() == InteractableType::CashRegister) {
        auto* till = dynamic_cast<ContainerInteractable*>(&station);
        return till && till->CanCharacterInteract(brain.characterType()) && till->ownedItemAmount > 0;
    }
    return false;
}

// 0 empty .. 1 full; an endless source is never filling up.
float FillOf(const ContainerInteractable& station) {
    if (station.isLimitless) return 0.0f;
    const int capacity = std::max(1, station.GetCapacity());
    return static_cast<float>(station.ownedItemAmount) / static_cast<float>(capacity);
}

bool CanFill(AutopilotBrain& brain, ContainerInteractable& station) {
    return station.IsFiller(brain.characterType()) && !station.IsFull();
}

}  // namespace

AutopilotGoal AutopilotGoals::CollectMoney() {
    AutopilotGoal goal;
    goal.Name = "collect money";
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        return !BackIsFull(brain) && HasMoneyFor(brain, station);
    };
    return goal;
}

AutopilotGoal AutopilotGoals::ServeQueue() {
    AutopilotGoal goal;
    goal.Name = "serve queue";
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (station.interactableType() != InteractableType::CashRegister) return false;
        auto* till = dynamic_cast<CashRegisterInteractable*>(&station);
        return till && !till->IsQueueEmpty() && till->CanCharacterInteract(brain.characterType()) &&
               !CollectMoneyInteractable::IsAnyCashierHired();
    };
    // Each customer is let through while she stands there; she leaves once nobody waits.
    goal.StayWhileBusy = false;
    return goal;
}

AutopilotGoal AutopilotGoals::FetchGoods() {
    AutopilotGoal goal;
    goal.Name = "fetch goods";
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        ContainerInteractable* source = AsContainer(station);
        CarryController* carry = brain.carryController();
        if (!source || !carry || !source->objectData) return false;
        if (!source->CanCharacterInteract(brain.characterType()) || source->IsEmpty()) return false;
        if (carry->CheckIsFull(source->objectData->CarryPointsType)) return false;
        // Only what some station would take off her again, beyond what she already holds.
        const int item = ProductIdOf(station);
        return brain.RoomFor(item) > brain.CountCarried(item);
    };
    // A source that is filling up is emptied first, so whatever feeds it never has to stop.
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        return brain.FlatDistanceTo(station) -
               FillOf(static_cast<ContainerInteractable&>(station)) * FULL_EXTRA_METERS;
    };
    return goal;
}

AutopilotGoal AutopilotGoals::StockGoods() {
    AutopilotGoal goal;
    goal.Name = "stock goods";
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        ContainerInteractable* shelf = AsContainer(station);
        return shelf && CanFill(brain, *shelf) && brain.CountCarried(shelf->FillItemId()) > 0;
    };
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        return brain.FlatDistanceTo(station) +
               FillOf(static_cast<ContainerInteractable&>(station)) * FULL_EXTRA_METERS;
    };
    goal.RoomFor = [](AutopilotBrain& brain, int item) {
        // A shelf takes supply items (turning each into its product) or, when it says so, its
        // own finished product: only what ContainerInteractable's fill takes off her.
        int room = 0;
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
            ContainerInteractable* shelf =
                station && station->IsAvailable() ? AsContainer(*station) : nullptr;
            if (shelf && shelf->FillItemId() == item && CanFill(brain, *shelf))
                room += std::max(0, shelf->GetAvailableCount());
        }
        return room;
    };
    return goal;
}

AutopilotGoal AutopilotGoals::RunMachine() {
    AutopilotGoal goal;
    goal.Name = "run machine";
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        if (station.interactableType() != InteractableType::Manifacturer) return false;
        auto* machine = dynamic_cast<ManifacturerInteractable*>(&station);
        return machine && machine->CheckCanInteract();
    };
    return goal;
}

AutopilotGoal AutopilotGoals::WaitAtTill() {
    AutopilotGoal goal;
    goal.Name = "wait at till";
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        return station.interactableType() == InteractableType::CashRegister;
    };
    // Standing at the till keeps its interaction loaded: anything else that wakes up comes first.
    goal.StayWhileBusy = false;
    return goal;
}

}  // namespace tt
