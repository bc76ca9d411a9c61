// IAnimationController: the game's animation kinds (idle, walk, work, ...)
// translated into the parameters and states of one skin's Animator. Lives on
// the skin object; the movement component and brains call it from fixed
// steps and Update.
#pragma once
#include <cstdint>
#include <string>

#include "core/character_types.h"
#include "engine/event.h"

namespace tt {

class Animator;

class IAnimationController {
public:
    virtual ~IAnimationController() = default;
    virtual Animator* GetAnimator() = 0;
    // Custom events the skin's animation raises (name of the event).
    virtual Event<const std::string&>& CustomEvents() = 0;
    // Listen to the custom events; owner (may be null) ends the subscription when it dies.
    std::uint32_t SubscribeCustomEvent(Object* owner, Func<void(const std::string&)> listener) {
        return CustomEvents().Subscribe(owner, std::move(listener));
    }
    void UnSubscribeCustomEvent(std::uint32_t subscription) { CustomEvents().Unsubscribe(subscription); }
    virtual void ChangeAnimation(AnimationType type, float timeSeconds) = 0;
    virtual void PlayAnimation(AnimationType type, float timeSeconds) = 0;
    virtual AnimationType GetActiveAnimation() const = 0;
    virtual void StopAnimation() = 0;
};

}  // namespace tt
