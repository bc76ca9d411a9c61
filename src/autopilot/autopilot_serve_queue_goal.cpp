#include "autopilot/autopilot_serve_queue_goal.h"

#include "autopilot/autopilot_brain.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"

namespace tt {

AutopilotGoal AutopilotServeQueueGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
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

}  // namespace tt
