// TutorialManager: the first-time tutorial's records - which steps are done
// (the saved TutorialStep unlock list), which step runs now - and the
// completion signal gameplay raises. It also decides when the saved game may
// first be written (once the "drop supply" step is done). The steps and their
// floor markers build on these records. A persistent manager; main thread only.
#pragma once
#include <vector>

#include "core/progress_types.h"
#include "core/singleton.h"
#include "engine/event.h"

namespace tt {

class TutorialManager : public Singleton<TutorialManager> {
public:
    TT_SINGLETON(TutorialManager)

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // True for every step when the configuration turns the tutorial check off.
    bool IsTutorialCompleted(TutorialType type) const;
    bool CheckTutorialPlaying(TutorialType type) const { return isTutorialPlaying && ActiveTutorialType == type; }
    bool IsTutorialPlaying() const { return isTutorialPlaying; }
    // Records a step as completed (once) in the saved unlock list.
    void TutorialComplete(TutorialType type, bool sendEvent);
    // The coin balance rose (or a money step asks): the money step finishes 1 s later.
    void CheckMoneyRequiredTutorialsState(const char* interactionId, int ownedItemAmount);

    // A step's completion signal, raised by gameplay.
    Event<TutorialType> OnTutorialComplete;
    // Raised after a step was recorded as completed.
    Event<TutorialType> OnTutorialRecorded;
    TutorialType ActiveTutorialType = TutorialType::MoveToPlayTutorial;

    // Used by the steps: mark a step as running or finished.
    void SetPlaying(TutorialType type, bool playing);
    const std::vector<int>& CompletedTutorialTypes() const { return completedTutorialTypes; }

private:
    std::vector<int> completedTutorialTypes;
    bool isTutorialPlaying = false;
};

}  // namespace tt
