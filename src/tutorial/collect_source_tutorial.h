// CollectSourceTutorial: the step that sends her to the ticket machine's
// table; picking up tickets (raw items) while it runs finishes it, and so
// does already carrying some when it starts. Owned by the TutorialManager;
// main thread.
#pragma once
#include "tutorial/base_carry_drop_tutorial.h"

namespace tt {

class CollectSourceTutorial : public BaseCarryDropTutorial {
public:
    static constexpr const char* INTERACTABLE_ID = "TicketMachine1";
    static constexpr TutorialType TUTORIAL_TYPE = TutorialType::CollectSourceTutorial;
    static constexpr const char* TEXT = "GET TICKETS";
    static constexpr int TARGET_COLLECT_COUNT = 1;
    static constexpr float NEXT_STEP_DELAY_SECONDS = 0.2f;

    const char* InteractableId() const override { return INTERACTABLE_ID; }
    TutorialType Type() const override { return TUTORIAL_TYPE; }
    void ShowTutorial(Action callback) override;
    void OnTutorialFinish(TutorialType type) override;

    // True when it raised the completion signal.
    static bool CheckTutorialCompleteState(int collectedItemAmount);
};

}  // namespace tt
