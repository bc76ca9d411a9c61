// IBrainController: what decides a character's actions. The character
// controller hands itself over with Initialize when it is enabled and calls
// Do once per fixed step while it is active, so brain logic runs at the
// physics rate and sees the fixed step as its time step.
#pragma once

namespace tt {

class ICharacterController;

class IBrainController {
public:
    virtual ~IBrainController() = default;
    virtual void Initialize(ICharacterController* characterController) = 0;
    virtual void Do() = 0;
};

}  // namespace tt
