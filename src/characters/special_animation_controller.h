// SpecialAnimationController: an animation controller whose skin also has a
// "Special" state (a staff member's signature move): Special sets its own
// bool and plays for the asked time; every other kind clears it first.
// Component on a skin beside its Animator; called like its base.
#pragma once
#include "characters/basic_animation_controller.h"

namespace tt {

class SpecialAnimationController : public BasicAnimationController {
public:
    TT_COMPONENT(SpecialAnimationController)
    static constexpr const char* SPECIAL_KEY = "Special";

    void ChangeAnimation(AnimationType type, float timeSeconds) override;
    void PlayAnimation(AnimationType type, float timeSeconds) override;
};

}  // namespace tt
