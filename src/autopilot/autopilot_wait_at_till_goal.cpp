#include "autopilot/autopilot_wait_at_till_goal.h"

#include "interactables/interactable.h"

namespace tt {

AutopilotGoal AutopilotWaitAtTillGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        return station.interactableType() == InteractableType::CashRegister;
    };
    // Standing at the till keeps its interaction loaded: anything else that wakes up comes first.
    goal.StayWhileBusy = false;
    return goal;
}

}  // namespace tt
