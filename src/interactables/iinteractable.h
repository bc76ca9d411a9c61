// IInteractable: what the fill bar and other generic code hold of a station:
// its kind, its capacity balloon, and the load / start / end protocol with a
// character. Implemented by Interactable; stations live in the scene, callers
// keep Ref<> across frames. Main thread, any frame phase.
#pragma once
#include <string>

#include "core/station_types.h"
#include "engine/function.h"

namespace tt {

class IInteractor;

// Consulted by hand-over routines before each item; empty for the player.
using InteractionEndCheck = Func<bool()>;

class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual InteractableType interactableType() const = 0;
    virtual void ShowCapacity() = 0;
    virtual void HideCapacity() = 0;
    virtual bool LoadInteraction(IInteractor* interactor) = 0;
    virtual void StartInteraction(IInteractor* interactor, Action callback) = 0;
    virtual void EndInteraction(IInteractor* interactor, bool isCompleted,
                                InteractionEndCheck checkOnEnd) = 0;
    virtual void OnExpend() = 0;
    // Sprite name; empty for none.
    virtual const std::string& GetIcon() const = 0;
};

}  // namespace tt
