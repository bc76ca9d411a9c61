// IFillBarController: the timer bar over a character's head that times the
// loading phase of an interaction. Implemented by FillBarController; brains
// call it from their frame tick. Main thread.
#pragma once
#include <string_view>

#include "engine/function.h"

namespace tt {

class IInteractable;

class IFillBarController {
public:
    virtual ~IFillBarController() = default;
    // Replaces any bar already showing; callback runs when the bar is full.
    virtual void Show(float fillTimeSeconds, std::string_view icon, IInteractable* interactable,
                      Action callback) = 0;
    // Null hides whatever shows; a station hides only its own bar.
    virtual void Hide(IInteractable* interactable) = 0;
};

}  // namespace tt
