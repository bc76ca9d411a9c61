/*
 * Builds the goal that sends her to a machine whose own CheckCanInteract agrees; with Cost left
 * empty, the nearest such machine is chosen.
 */
#include "autopilot/autopilot_run_machine_goal.h"

#include "interactables/manifacturer_interactable.h"

namespace tt {

AutopilotGoal AutopilotRunMachineGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        if (station.interactableType() != InteractableType::Manifacturer) return false;
        auto* machine = dynamic_cast<ManifacturerInteractable*>(&station);
        return machine && machine->CheckCanInteract();
    };
    return goal;
}

}  // namespace tt
