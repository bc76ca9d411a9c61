/*
 * Supplies the test by which an autopilot picks vending machines to empty, and puts that goal into
 * a brain's list unless one of the same name is there.
 */
#include "interactables/vending_autopilot_goal.h"

#include <algorithm>
#include <string_view>

#include "characters/autopilot_brain.h"
#include "interactables/vending_interactable.h"

namespace tt {

AutopilotGoal VendingAutopilotGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (station.interactableType() != InteractableType::VendingMachine) return false;
        auto* machine = dynamic_cast<VendingInteractable*>(&station);
        if (!machine || machine->isPanelShowing || !machine->CanCharacterInteract(brain.characterType()))
            return false;
        // Once there she stays until it is empty.
        const bool there = machine->IsCollecting() || machine->IsLoadedFor(brain.interactor());
        // A capacity of 3 makes three bales enough and one of 20 asks for five. A capacity of 0
        // still asks for one, so an empty machine is not wanted.
        const int worth = std::min(WORTH_A_WALK_BALES, std::max(1, machine->capacity));
        return machine->ownedItemAmount >= (there ? 1 : worth);
    };
    return goal;
}

void VendingAutopilotGoal::AddTo(AutopilotBrain& brain) {
    for (const AutopilotGoal& goal : brain.Goals())
        if (std::string_view(goal.Name) == NAME) return;
    // A list shorter than the wished place gets the goal at its end.
    brain.InsertGoal(std::min(PLACE_IN_LIST, brain.Goals().size()), Make());
}

}  // namespace tt
