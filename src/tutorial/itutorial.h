// ITutorial: one tutorial step. ShowTutorial starts it; the step calls
// callback once when it is finished. Steps are owned by the TutorialManager.
#pragma once
#include "engine/function.h"

namespace tt {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void ShowTutorial(Action callback) = 0;
};

}  // namespace tt
