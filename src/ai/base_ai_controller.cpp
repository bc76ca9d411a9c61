/*
 * Turns walks, station use and animation requests into calls on the character's components, for
 * agents whose states live in a subclass. Each Do settles the current walk before the subclass
 * runs its state, so a state that asks Arrived sees the outcome of the same step. MoveTo starts a
 * walk and resets its bookkeeping; the move's callback, the path follower or a lack of progress
 * then raises walkEnded, which Arrived reports. The character controller and carry component are
 * looked up on first need and kept.
 */
#include "ai/base_ai_controller.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "characters/base_movement_controller.h"
#include "characters/basic_character_controller.h"
#include "characters/carrier_animation_controller.h"
#include "characters/character_animation_controller.h"
#include "characters/ianimation_controller.h"
#include "characters/icharacter_controller.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/interactable.h"

namespace tt {

namespace {
// Height is ignored: (0, 0, 0) and (3, 5, 4) are 5 apart, so a raised seat or a step does not keep
// a walk from counting as arrived.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void BaseAIControllerCore::Initialize(ICharacterController* cc) {
    controller = cc;
}

void BaseAIControllerCore::Do() {
    TrackWalk();
    RaiseUpdate();
}

CarryController* BaseAIControllerCore::carryController() {
    if (!carry) carry = GetComponent<CarryController>();
    return carry.Get();
}

ICharacterController* BaseAIControllerCore::characterController() {
    if (!controller) controller = GetComponent<BasicCharacterController>();
    return controller.Get();
}

// Without a controller this yields 0, which leaves Arrived with the caller's withinMeters alone.
float BaseAIControllerCore::FloatValue(CharacterDataType type) {
    ICharacterController* cc = characterController();
    return cc ? cc->GetCharacterValue<float>(type) : 0.0f;
}

int BaseAIControllerCore::IntValue(CharacterDataType type) {
    ICharacterController* cc = characterController();
    return cc ? cc->GetCharacterValue<int>(type) : 0;
}

void BaseAIControllerCore::Interact(Interactable* station) {
    if (!station) return;
    // Both fields are set before the station is asked, so whatever LoadInteraction calls back into
    // already sees the interaction under way.
    interactable = station;
    isInteracting = true;
    if (!station->LoadInteraction(this)) {
        isInteracting = false;
        return;
    }
    Load(station, FloatValue(CharacterDataType::TransportTime), station->GetIcon());
}

// The time and icon are ignored and the station starts at once. Its callback may run after either
// object is gone, hence the two Refs tested inside it.
void BaseAIControllerCore::Load(Interactable* station, float, std::string_view) {
    Ref<BaseAIControllerCore> self(this);
    Ref<Interactable> target(station);
    station->StartInteraction(this, [self, target] {
        if (self && target) target->EndInteraction(self.Get(), true, {});
    });
}

void BaseAIControllerCore::EndInteraction(Interactable* station) {
    if (interactable == station) interactable = nullptr;
    isInteracting = false;
}

void BaseAIControllerCore::MoveTo(const Vec3& destination) {
    Vec3 target = destination;
    // Without a grid the raw destination is used. Snapping can shift the target, which is why
    // Arrived also measures to walkTarget.
    if (World* world = World::CurrentOrNull(); world && world->Nav().HasGrid())
        target = world->Nav().NearestWalkablePoint(destination);
    walkTarget = target;
    walking = true;
    // Cleared before Move is called, so a callback that fires during the call is not wiped out.
    walkEnded = false;
    bestWalkDistance = FlatDistance(transform()->Position(), target);
    lastProgressTime = Time::TimeSinceStart();
    Ref<BaseAIControllerCore> self(this);
    if (ICharacterController* cc = characterController())
        cc->Move(target, [self] {
            if (BaseAIControllerCore* me = self.Get()) me->walkEnded = true;
        });
}

bool BaseAIControllerCore::Arrived(const Vec3& destination, float withinMeters) {
    const float stopping = FloatValue(CharacterDataType::StoppingDistance);
    // With a stopping distance of 0.3 and withinMeters of 0.05 the range is 0.3; a tighter one
    // could never be met by a character that halts 0.3 short.
    const float range = std::max(withinMeters, stopping);
    const Vec3 at = transform()->Position();
    if (FlatDistance(at, destination) <= range || FlatDistance(at, walkTarget) <= range) return true;
    return walkEnded;
}

void BaseAIControllerCore::StopWalking() {
    walking = false;
    if (ICharacterController* cc = characterController()) cc->Stop();
}

// The follower's arrival, or a walk that stopped coming closer, ends the walk:
// a blocked or unreachable spot must not keep an agent walking for ever.
void BaseAIControllerCore::TrackWalk() {
    if (!walking) return;
    PathFollower* follower = GetComponent<PathFollower>();
    if (follower && follower->enabled() && follower->hasDestination() && follower->reachedEndOfPath()) {
        stalledLog.Clear();
        walkEnded = true;
        StopWalking();
        return;
    }
    const float distance = FlatDistance(transform()->Position(), walkTarget);
    // The best distance moves only in steps above WALK_PROGRESS_METERS, so slow progress adds up:
    // from a best of 3.00, 2.96 changes nothing, while 2.94 becomes the new best and restarts the
    // timer.
    if (distance < bestWalkDistance - WALK_PROGRESS_METERS) {
        bestWalkDistance = distance;
        lastProgressTime = Time::TimeSinceStart();
        return;
    }
    if (Time::TimeSinceStart() - lastProgressTime < STALLED_WALK_SECONDS) return;
    stalledLog.Info("'{}' came no closer to ({:.2f}, {:.2f}) for {} s; the walk ends where it is", name(),
                    walkTarget.x, walkTarget.z, STALLED_WALK_SECONDS);
    walkEnded = true;
    StopWalking();
}

void BaseAIControllerCore::PlayAnimation(AnimationType type) {
    ICharacterController* cc = characterController();
    auto* movement = cc ? dynamic_cast<BaseMovementController*>(cc->MovementController()) : nullptr;
    IAnimationController* anim = movement ? movement->AnimationController() : nullptr;
    // Callers repeat the same request every step; skipping the active animation keeps it from
    // restarting each time.
    if (anim && anim->GetActiveAnimation() != type) anim->PlayAnimation(type, 0.0f);
}

void BaseAIControllerCore::SetUpperBody(bool up) {
    if (auto* arms = GetComponentInChildren<CarrierAnimationController>(); arms && arms->IsArmsUp() != up)
        arms->ChangeArmsState(up);
}

void BaseAIControllerCore::ReturnToPool() {
    // Cleared so that a reused character does not resume tracking its last walk.
    walking = false;
    auto* cc = GetComponent<BasicCharacterController>();
    const PoolType pool = cc ? cc->Data().Pool : PoolType::Undefined;
    if (pool != PoolType::Undefined && PoolingSystem::IsAvailable())
        PoolingSystem::Instance()->Destroy(pool, gameObject());
    else
        Object::Destroy(gameObject());
}

}  // namespace tt
