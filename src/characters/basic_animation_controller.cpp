/*
 * Plays an animation kind in two ways: ChangeAnimation writes the Animator's bools, while
 * PlayAnimation starts a state directly. parametersSet links them: only ChangeAnimation sets it,
 * and playing directly or stopping clears it, so the next change writes the bools again even for
 * the same kind.
 */
#include "characters/basic_animation_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/procedural_pose.h"

namespace tt {

TT_REGISTER_COMPONENT(BasicAnimationController)

const char* BasicAnimationController::KeyOf(AnimationType type) {
    for (const auto& [kind, key] : ANIMATION_KEYS)
        if (kind == type) return key;
    return nullptr;
}

Animator* BasicAnimationController::GetAnimator() {
    if (!animator) animator = GetComponent<Animator>();
    return animator.Get();
}

void BasicAnimationController::Awake() {
    // An existing ProceduralPose is kept, so a skin never gets a second one from here.
    if (!GetComponent<ProceduralPose>() && ProceduralPose::HasLimbs(gameObject()))
        gameObject()->AddComponent<ProceduralPose>();
}

void BasicAnimationController::OnEnable() {
    if (Animator* a = GetAnimator())
        Listen(a->OnAnimationEvent, [this](const std::string& s) { OnCustomEvent(s); });
}

void BasicAnimationController::ChangeAnimation(AnimationType type, float /*timeSeconds*/) {
    Animator* a = GetAnimator();
    if (!a) return;
    // Walking re-asks for Walk every fixed step; the parameters already say so.
    if (parametersSet && type == activeAnimation && a->enabled()) return;
    a->SetEnabled(true);
    // Cleared first so that at most one bool is true; a kind without a key, such as Special,
    // leaves all of them false.
    for (const auto& [kind, key] : ANIMATION_KEYS) a->SetBool(key, false);
    activeAnimation = type;
    if (const char* key = KeyOf(type)) a->SetBool(key, true);
    parametersSet = true;
}

void BasicAnimationController::PlayAnimation(AnimationType type, float /*timeSeconds*/) {
    activeAnimation = type;
    // The bools may still describe an earlier kind after a direct Play.
    parametersSet = false;
    Animator* a = GetAnimator();
    if (!a) return;
    if (const char* key = KeyOf(type)) a->Play(key);
}

void BasicAnimationController::StopAnimation() {
    parametersSet = false;
    if (Animator* a = GetAnimator()) a->SetEnabled(false);
}

void BasicAnimationController::SetAnimationSpeed(float timeSeconds) {
    Animator* a = GetAnimator();
    if (!a) return;
    if (timeSeconds <= 0.0f) {
        a->SetSpeed(1.0f);
        return;
    }
    const float length = a->CurrentStateLengthSeconds();
    // A 2 s state asked to last 0.5 s plays at speed 4; asked to last 3 s, it keeps the speed it
    // had.
    if (timeSeconds < length) a->SetSpeed(length / timeSeconds);
}

}  // namespace tt
