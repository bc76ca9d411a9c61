// CollectMoneyStackTutorial: the step that sends a new player to the money
// pile by the door; the first coin gain while it runs finishes it a second
// later, once the bales have had time to fly to her. Owned by the
// TutorialManager; main thread.
#pragma once
#include "tutorial/base_carry_drop_tutorial.h"

namespace tt {

class CollectMoneyStackTutorial : public BaseCarryDropTutorial {
public:
    static constexpr const char* INTERACTABLE_ID = "tutorial_money_container";
    static constexpr TutorialType TUTORIAL_TYPE = TutorialType::CollectMoneyStackTutorial;
    static constexpr const char* TEXT = "RECEIVE MONEY";
    static constexpr float SIGNAL_DELAY_SECONDS = 1.0f;

    const char* InteractableId() const override { return INTERACTABLE_ID; }
    TutorialType Type() const override { return TUTORIAL_TYPE; }
    void ShowTutorial(Action callback) override;

    // True when it scheduled the completion signal.
    static bool CheckTutorialCompleteState(int ownedItemAmount);
};

}  // namespace tt
