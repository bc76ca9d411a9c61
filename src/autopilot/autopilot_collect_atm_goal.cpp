/*
 * Builds the goal that takes bales from a half-filled ATM, which applies only while her back has
 * room and the machine's panel is closed.
 */
#include "autopilot/autopilot_collect_atm_goal.h"

#include "autopilot/autopilot_brain.h"
#include "carry/carry_controller.h"
#include "interactables/atm_interactable.h"

namespace tt {

AutopilotGoal AutopilotCollectAtmGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (station.interactableType() != InteractableType::ATM) return false;
        auto* atm = dynamic_cast<ATMInteractable*>(&station);
        CarryController* carry = brain.carryController();
        if (!atm || !carry || carry->CheckIsFull(CarryPointType::Back)) return false;
        // Doubling avoids the rounding of an integer half: a capacity of 25 needs 13 bales, as 12
        // * 2 is only 24.
        return !atm->isPanelShowing && atm->ownedItemAmount > 0 && atm->ownedItemAmount * 2 >= atm->capacity;
    };
    // An emptied machine keeps her loaded while she stands there: re-plan at once.
    goal.StayWhileBusy = false;
    return goal;
}

}  // namespace tt
