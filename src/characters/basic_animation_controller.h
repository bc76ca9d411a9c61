// BasicAnimationController: drives the Animator of its skin object with one
// bool parameter per animation kind ("Idle", "Walk", "Work", "Pick",
// "SpecialIdle"): changing the kind clears them all and sets the one asked
// for (asking again for the current kind writes nothing). Component on a skin
// object; called from fixed steps and Update.
#pragma once
#include <array>
#include <utility>

#include "characters/ianimation_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class BasicAnimationController : public Component, public IAnimationController {
public:
    TT_COMPONENT(BasicAnimationController)

    // Special has no parameter of its own here.
    static constexpr std::array<std::pair<AnimationType, const char*>, 5> ANIMATION_KEYS{{
        {AnimationType::SpecialIdle, "SpecialIdle"},
        {AnimationType::Idle, "Idle"},
        {AnimationType::Walk, "Walk"},
        {AnimationType::Work, "Work"},
        {AnimationType::Pick, "Pick"},
    }};
    // Null for a kind without a parameter.
    static const char* KeyOf(AnimationType type);

    Animator* GetAnimator() override;
    Event<const std::string&>& CustomEvents() override { return OnCustomEventComplete; }
    void ChangeAnimation(AnimationType type, float timeSeconds) override;
    void PlayAnimation(AnimationType type, float timeSeconds) override;
    AnimationType GetActiveAnimation() const override { return activeAnimation; }
    void StopAnimation() override;
    // Playback so that the current state lasts timeSeconds when that is shorter than it; <= 0 resets to 1.
    void SetAnimationSpeed(float timeSeconds);
    void OnCustomEvent(const std::string& name) { OnCustomEventComplete.Invoke(name); }

    // A skin built from named limbs (see ProceduralPose) is posed procedurally.
    void Awake() override;
    void OnEnable() override;

    Event<const std::string&> OnCustomEventComplete;

private:
    Ref<Animator> animator;
    AnimationType activeAnimation = AnimationType::Idle;
    // The Animator's bools were last written by ChangeAnimation(activeAnimation); other
    // writers of those bools should go through this controller.
    bool parametersSet = false;
};

}  // namespace tt
