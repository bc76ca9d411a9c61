/*
 * Builds a goal whose test keeps no state: each call reads the station afresh and sets its bales
 * against a threshold that falls to one once she is there.
 */
#include "autopilot/autopilot_vending_goal.h"

#include <algorithm>

#include "autopilot/autopilot_brain.h"
#include "interactables/vending_interactable.h"

namespace tt {

AutopilotGoal AutopilotVendingGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (station.interactableType() != InteractableType::VendingMachine) return false;
        auto* machine = dynamic_cast<VendingInteractable*>(&station);
        if (!machine || machine->isPanelShowing || !machine->CanCharacterInteract(brain.characterType()))
            return false;
        // Once there she stays until it is empty.
        const bool there = machine->IsCollecting() || machine->IsLoadedFor(brain.interactor());
        // Capacity 3 gives 3 and capacity 8 gives 5; a capacity of 0 gives 1, so an empty machine
        // never passes.
        const int worth = std::min(WORTH_A_WALK_BALES, std::max(1, machine->capacity));
        return machine->ownedItemAmount >= (there ? 1 : worth);
    };
    return goal;
}

}  // namespace tt
