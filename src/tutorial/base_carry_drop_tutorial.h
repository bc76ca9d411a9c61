// BaseCarryDropTutorial: a tutorial step that points at one station (found by
// its interaction id) with the guidance markers and waits for its completion
// signal on the manager's OnTutorialComplete. A station that is not in the
// level cannot guide anyone: the step logs it and counts as done, so the chain
// and the first save go on. Owned by the TutorialManager; main thread.
#pragma once
#include <cstdint>

#include "core/progress_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "tutorial/itutorial.h"

namespace tt {

class Interactable;

class BaseCarryDropTutorial : public ITutorial {
public:
    virtual const char* InteractableId() const = 0;
    virtual TutorialType Type() const = 0;
    void ShowTutorial(Action callback) override;
    // The completion listener; a signal for another step is ignored.
    virtual void OnTutorialFinish(TutorialType type);

    // Whether the step of this type runs (so a signal would finish it).
    static bool CheckTutorialCompleteState(TutorialType type);

    Vec3 TargetPosition() const { return targetPos; }

protected:
    // Keeps the callback and listens for the completion signal.
    void Begin(Action done);
    // Finds the station and points the arrows at it; false (the step is
    // already finished) when the station is missing.
    bool PointAtTarget(bool hideNearTarget);
    // Calls the kept callback and stops listening.
    void End();
    void BeaconOff();
    void StopMarkers();

    Action callback;
    Vec3 targetPos{0.0f};
    Ref<Interactable> interactable;
    bool isUseBeacon = false;

private:
    std::uint32_t subscription = 0;
};

}  // namespace tt
