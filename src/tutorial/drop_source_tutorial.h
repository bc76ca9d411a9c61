// DropSourceTutorial: the last step - place the tickets on the ticket table.
// Dropping tickets (raw items) while it runs finishes it; tickets placed
// before it began count too, checked just after it starts. Finishing it is
// what lets the first saved game be written. Owned by the TutorialManager;
// main thread.
#pragma once
#include "tutorial/base_carry_drop_tutorial.h"

namespace tt {

class DropSourceTutorial : public BaseCarryDropTutorial {
public:
    static constexpr const char* INTERACTABLE_ID = "TicketTable1";
    static constexpr TutorialType TUTORIAL_TYPE = TutorialType::DropSourceTutorial;
    static constexpr const char* TEXT = "PLACE TICKETS";
    static constexpr int TargetDropCount = 1;
    static constexpr float EARLY_DROP_CHECK_SECONDS = 0.1f;

    const char* InteractableId() const override { return INTERACTABLE_ID; }
    TutorialType Type() const override { return TUTORIAL_TYPE; }
    void ShowTutorial(Action callback) override;
    void OnTutorialFinish(TutorialType type) override;

    // True when it raised the completion signal.
    static bool CheckTutorialCompleteState(int droppedItemCount);
};

}  // namespace tt
