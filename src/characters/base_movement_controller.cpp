/*
 * Forwards speed, stopping distance and walking state to the object's PathFollower, and animation
 * requests to whichever skin's Animator is running. Both are looked up on demand and may be
 * absent: setters then do nothing and queries report zero speed or not walking. CheckChildRotation
 * separately pulls the model back to its parent's origin with short tweens.
 */
#include "characters/base_movement_controller.h"

#include "characters/ianimation_controller.h"
#include "characters/icharacter_controller.h"
#include "engine/animator.h"
#include "engine/path_follower.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt {

namespace {

constexpr float RECENTRE_SECONDS = 0.01f;
constexpr float RECENTRE_ANGLE_DEGREES = 1.0f;
constexpr float RECENTRE_DISTANCE = 0.0001f;

// Tells the shown skin from the others: a null controller, one without an Animator or one whose
// Animator is off all count as not playing.
bool Playing(IAnimationController* c) {
    Animator* a = c ? c->GetAnimator() : nullptr;
    return a && a->isActiveAndEnabled();
}

}  // namespace

void BaseMovementController::Awake() {
    CollectAnimationControllers();
}

void BaseMovementController::CollectAnimationControllers() {
    // A flag and not an empty-list test, so a character without any animation controller is
    // searched only once. Skins added after that search are not found.
    if (animationControllersCollected) return;
    animationControllersCollected = true;
    for (IAnimationController* c : gameObject()->GetComponentsInChildren<IAnimationController>(true))
        animationControllers.emplace_back(c);
}

IAnimationController* BaseMovementController::AnimationController() {
    // The remembered controller is tested on every call, because a skin change can turn its
    // Animator off; the list is then walked again for the one now running.
    if (IAnimationController* active = activeAnimationController.Get(); Playing(active)) return active;
    // Covers calls that arrive before Awake has made the list.
    CollectAnimationControllers();
    for (const Ref<IAnimationController>& ref : animationControllers)
        if (IAnimationController* c = ref.Get(); Playing(c)) {
            activeAnimationController = c;
            return c;
        }
    return nullptr;
}

PathFollower* BaseMovementController::Follower() {
    if (!pathFollower) pathFollower = GetComponent<PathFollower>();
    return pathFollower.Get();
}

void BaseMovementController::SetSpeed(float metresPerSecond) {
    if (PathFollower* f = Follower()) f->SetMaxSpeed(metresPerSecond);
}

void BaseMovementController::SetMovementSetting(float stoppingDistance) {
    if (PathFollower* f = Follower()) f->SetEndReachedDistance(stoppingDistance);
}

float BaseMovementController::GetSpeed() {
    PathFollower* f = Follower();
    return f ? f->maxSpeed() : 0.0f;
}

bool BaseMovementController::IsCharacterWalking() {
    PathFollower* f = Follower();
    return f && !f->isStopped();
}

void BaseMovementController::ChangeAnimation(AnimationType type) {
    if (IAnimationController* c = AnimationController()) c->ChangeAnimation(type, -1.0f);
}

void BaseMovementController::CheckChildRotation(ICharacterController* characterController) {
    Transform* model = characterController ? characterController->CharacterModelTr() : nullptr;
    // A re-centring under way finishes on its own; starting another each fixed step would pile tweens up.
    if (!model || Tween::IsTweening(model)) return;
    // A tilt of up to one degree is left alone, so tiny errors do not start a tween.
    if (math::Angle(model->LocalRotation(), math::Identity()) > RECENTRE_ANGLE_DEGREES) {
        doRotating = true;
        // The callback holds a Ref and checks it, since the component may be gone when the tween
        // completes.
        Ref<BaseMovementController> self(this);
        Tween::LocalRotate(model, Vec3(0.0f), RECENTRE_SECONDS, RotateMode::Fast).OnComplete([self] {
            if (BaseMovementController* m = self.Get()) m->doRotating = false;
        });
    }
    // Independent of the rotation: both tweens can start in the same call, because the tweening
    // check ran before either. doRotating follows the rotation only.
    if (glm::length(model->LocalPosition()) > RECENTRE_DISTANCE)
        Tween::LocalMove(model, Vec3(0.0f), RECENTRE_SECONDS);
}

void BaseMovementController::Reflect(Reflector& r) {
    r.Field("CanIdle", canIdleFlag);
}

}  // namespace tt
