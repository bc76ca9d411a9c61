// TutorialManager: the first-time tutorial's records - which steps are done
// (the saved TutorialStep unlock list), which step runs now - and the
// completion signal gameplay raises. It also decides when the saved game may
// first be written (once the "drop supply" step is done). The steps and their
// floor markers build on these records. A persistent manager; main thread only.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/progress_types.h"
#include "core/singleton.h"
#include "engine/event.h"
#include "tutorial/itutorial.h"

namespace tt {

class TutorialManager : public Singleton<TutorialManager> {
public:
    TT_SINGLETON(TutorialManager)

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // True for every step when the configuration turns the tutorial check off.
    bool IsTutorialCompleted(TutorialType type) const;
    bool CheckTutorialPlaying(TutorialType type) const {
        return isTutorialPlaying && ActiveTutorialType == type;
    }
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

    // Starts a step unless it is done or already running.
    void CheckTutorial(TutorialType type);
    void CheckTutorialWithDelay(TutorialType type, float delaySeconds);
    // The first touch of the joystick: the move-to-play step.
    void CheckTutorialState();
    // The step object that runs a type (the manager owns it).
    void RegisterStep(TutorialType type, std::unique_ptr<ITutorial> step);

    // Used by the steps: mark a step as running or finished.
    void SetPlaying(TutorialType type, bool playing);
    const std::vector<int>& CompletedTutorialTypes() const { return completedTutorialTypes; }
    // The steps that have a step object, in the dictionary's order (the debug tools finish them all).
    std::vector<TutorialType> StepTypes() const {
        std::vector<TutorialType> out;
        for (const auto& entry : tutorialClassDictionary) out.push_back(entry.first);
        return out;
    }

private:
    static Routine CheckLater(Ref<TutorialManager> self, TutorialType type, float delaySeconds);
    std::vector<int> completedTutorialTypes;
    std::map<TutorialType, std::unique_ptr<ITutorial>> tutorialClassDictionary;
    bool isTutorialPlaying = false;
};

}  // namespace tt
