/*
 * Adds the Special state to the base controller: ChangeAnimation switches states through Animator
 * bools, while PlayAnimation jumps straight to one.
 */
#include "characters/special_animation_controller.h"

#include "engine/animator.h"

namespace tt {

TT_REGISTER_COMPONENT(SpecialAnimationController)

void SpecialAnimationController::ChangeAnimation(AnimationType type, float timeSeconds) {
    Animator* a = GetAnimator();
    if (!a) return;
    if (type != AnimationType::Special) {
        // Entering Special cleared the ANIMATION_KEYS bools, so they are marked as not set before
        // the base takes over.
        if (activeAnimation == AnimationType::Special) parametersSet = false;
        a->SetBool(SPECIAL_KEY, false);
        BasicAnimationController::ChangeAnimation(type, timeSeconds);
        return;
    }
    a->SetEnabled(true);
    for (const auto& [kind, key] : ANIMATION_KEYS) a->SetBool(key, false);
    a->SetBool(SPECIAL_KEY, true);
    activeAnimation = AnimationType::Special;
    parametersSet = true;
    SetAnimationSpeed(timeSeconds);
}

void SpecialAnimationController::PlayAnimation(AnimationType type, float timeSeconds) {
    // Recorded before the Animator check, so the kind is kept even without an Animator;
    // ChangeAnimation changes nothing in that case.
    activeAnimation = type;
    parametersSet = false;
    Animator* a = GetAnimator();
    if (!a) return;
    if (type == AnimationType::Special) {
        a->Play(SPECIAL_KEY);
    } else if (const char* key = KeyOf(type)) {
        a->Play(key);
    }
    SetAnimationSpeed(timeSeconds);
}

}  // namespace tt
