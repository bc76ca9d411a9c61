// BaseMovementController: what every movement kind shares - the character's
// PathFollower, the animation controller of the shown skin, and re-centring
// the model under the character before it moves. Abstract component beside
// the character controller; lookups are cached on first use.
#pragma once
#include <vector>

#include "characters/imovement_controller.h"
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/object.h"

namespace tt {

class IAnimationController;
class PathFollower;

class BaseMovementController : public Component, public IMovementController {
public:
    // The remembered controller while its Animator is active and enabled, else the first
    // such one below the character (inactive skins included in the search list).
    IAnimationController* AnimationController();
    PathFollower* Follower();
    // The search list is made as the character is, not on its first move.
    void Awake() override;

    void SetSpeed(float metresPerSecond) override;
    void SetMovementSetting(float stoppingDistance) override;
    float GetSpeed() override;
    bool IsCharacterWalking() override;

    bool canIdle() const { return canIdleFlag; }
    bool isDoRotating() const { return doRotating; }
    void Reflect(Reflector& r) override;

protected:
    // A skin knocked off centre (a carry animation, a tween) snaps back before the next move.
    void CheckChildRotation(ICharacterController* characterController);
    void ChangeAnimation(AnimationType type);

private:
    void CollectAnimationControllers();
    Ref<IAnimationController> activeAnimationController;
    std::vector<Ref<IAnimationController>> animationControllers;
    bool animationControllersCollected = false;
    Ref<PathFollower> pathFollower;
    bool doRotating = false;
    bool canIdleFlag = true;
};

}  // namespace tt
