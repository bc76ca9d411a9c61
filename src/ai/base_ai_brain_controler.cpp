/*
 * Drives a character's state machine by the clock and by measured progress, not by the path
 * follower alone. WalkTo records the destination and the distance to beat; on later ticks
 * EndFinishedWalk checks the follower and the position against them and closes the walk through
 * StopWalking, which renews the time-out clock. Walks that fail raise stalledWalks, from which
 * OnWalkStalled picks the remedy. Arrival callbacks run inside StopWalking, so the state and the
 * walk may have changed by the time it returns.
 */
#include "ai/base_ai_brain_controler.h"

#include <cmath>

#include "carry/carry_controller.h"
#include "characters/base_movement_controller.h"
#include "characters/basic_character_controller.h"
#include "characters/ianimation_controller.h"
#include "characters/icharacter_controller.h"
#include "economy/upgrade_manager.h"
#include "engine/animator.h"
#include "engine/mesh_renderer.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/random.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "presentation/particle_manager.h"

namespace tt {

namespace {
// Ignores height, so a step or slope does not count as distance left to walk;
// CheckDestinationReached measures in 3D instead.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

float BaseAIBrainControler::Now() {
    return Time::TimeSinceStart();
}

void BaseAIBrainControler::Reflect(Reflector& r) {
    BasicBrainControler::Reflect(r);
    r.Field("MaxWalkWaitTime", maxWalkWaitTime);
    r.Field("MaxStandbyTime", maxStandbyTime);
}

void BaseAIBrainControler::Awake() {
    CollectMeshes();
}

void BaseAIBrainControler::OnEnable() {
    // StopWalking clears the stall count only at the destination, so a pooled character's old
    // count and step aside are wiped separately below.
    ResetAIState();
    StopWalking();
    stalledWalks = 0;
    stepAsideUntil = -1.0f;
}

void BaseAIBrainControler::OnDisable() {
    walking = false;
}

void BaseAIBrainControler::Initialize(ICharacterController* cc) {
    BasicBrainControler::Initialize(cc);
    // Without a controller the stopping distance and character type stay as they were.
    if (!cc) return;
    ReadStoppingDistance(cc);
    characterTypeValue = cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType);
}

// A stopping distance of 0 or less can never be reached: every walk would
// only end by stalling. Named once with its file so the data gets fixed.
void BaseAIBrainControler::ReadStoppingDistance(ICharacterController* cc) {
    const float value = cc->GetCharacterValue<float>(CharacterDataType::StoppingDistance);
    if (std::isfinite(value) && value > 0.0f) {
        stoppingDistance = value;
        return;
    }
    std::string file = "(character data)";
    if (auto* basic = dynamic_cast<BasicCharacterController*>(cc);
        basic && !basic->CharacterDataPath().empty())
        file = Resources::FileNameOf(basic->CharacterDataPath());
    stoppingDistanceLog.Error(
        "{}: $.StoppingDistance: must be above 0 (is {}); '{}' stops within {} m instead", file, value,
        name(), FALLBACK_STOPPING_DISTANCE);
    stoppingDistance = FALLBACK_STOPPING_DISTANCE;
}

float BaseAIBrainControler::TimeoutSeconds() {
    ICharacterController* cc = characterController.Get();
    const float transport = cc ? cc->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
    // With the default 5 s and a TransportTime of 2, the time-out comes after 7 s of standing.
    return maxWalkWaitTime + transport;
}

void BaseAIBrainControler::Do() {
    // Runs before the step-aside return, so the boosted look stays current while the state machine
    // waits.
    CheckParticleState();
    if (SteppingAside()) return;
    // Must come before the time-out test: a walk that ends here renews walkEndTime, so the
    // character gets its full standing time first.
    EndFinishedWalk();
    // A running interaction is never cut short: it ends through its station.
    if (!walking && !IsInteractionRunning() && Now() >= walkEndTime + TimeoutSeconds())
        DoTimeoutState();
    else
        DoCurrentState();
}

void BaseAIBrainControler::IncreaseCustomerState() {
    ++currentState;
    lastStateChangeTime = Now();
}

void BaseAIBrainControler::ResetAIState() {
    currentState = 0;
    lastStateChangeTime = Now();
}

void BaseAIBrainControler::WaitingAtSomewhere(float waitTimeSeconds) {
    // The clock is the last state change, not the end of the walk: a change at 12.0 with a wait of
    // 3 advances from 15.0 on, or as soon as a longer walk ends.
    if (!walking && Now() >= lastStateChangeTime + waitTimeSeconds) IncreaseCustomerState();
}

void BaseAIBrainControler::StopWalking() {
    // Flags first: the arrival callback fired by Stop may order the next walk.
    walking = false;
    // Only getting there proves the way is clear; a stop anywhere else keeps the count.
    if (CheckDestinationReached(-1.0f)) stalledWalks = 0;
    walkEndTime = Now();
    // Comes last because the callback may call WalkTo, which sets walking again; callers cannot
    // assume the character stands afterwards.
    if (ICharacterController* cc = characterController.Get()) cc->Stop();
}

bool BaseAIBrainControler::CheckDestinationReached(float interactionRange) const {
    const float range = interactionRange == -1.0f ? stoppingDistance : interactionRange;
    return math::SqrDistance(transform()->Position(), destinationPos) < range * range;
}

Vec3 BaseAIBrainControler::SnapToWalkable(const Vec3& point) {
    World* world = World::CurrentOrNull();
    if (!world || !world->Nav().HasGrid()) return point;
    return world->Nav().NearestWalkablePoint(point);
}

Vec3 BaseAIBrainControler::SnapDestination(const Vec3& point) {
    World* world = World::CurrentOrNull();
    if (!world || !world->Nav().HasGrid()) return point;
    const std::uint32_t version = world->Nav().Version();
    // The version is compared too, since a changed grid can give the same point a different
    // nearest spot.
    if (snapVersion == version && snapAsked == point) return snapAnswer;
    snapAsked = point;
    snapAnswer = world->Nav().NearestWalkablePoint(point);
    snapVersion = version;
    return snapAnswer;
}

void BaseAIBrainControler::WalkTo(const Vec3& destination, Action callback) {
    const Vec3 snapped = SnapDestination(destination);
    // A renewed order for the same spot keeps the progress measured so far.
    if (!walking || FlatDistance(snapped, destinationPos) > PathFollower::REPATH_DISTANCE) {
        // The starting distance is the mark to beat; without a new one, a longer walk would be
        // measured against the last walk's closest approach and count as stalled.
        bestWalkDistance = FlatDistance(transform()->Position(), snapped);
        lastProgressTime = Now();
    }
    destinationPos = snapped;
    walking = true;
    if (ICharacterController* cc = characterController.Get()) cc->Move(destinationPos, std::move(callback));
}

// Ends the walk once the follower has arrived (or found its spot taken), or
// when the character has stopped coming closer: a blocked or unreachable
// destination must not leave it walking for ever.
void BaseAIBrainControler::EndFinishedWalk() {
    if (!walking) return;
    const Vec3 position = transform()->Position();
    // The follower's arrival counts only if its own destination matches ours to within a
    // millimetre; otherwise the end of an earlier path would finish a walk that has just been
    // ordered.
    PathFollower* follower = GetComponent<PathFollower>();
    if (follower && follower->enabled() && follower->hasDestination() && follower->reachedEndOfPath() &&
        FlatDistance(follower->destination(), destinationPos) <= 1e-3f) {
        stalledLog.Clear();
        stalledWalks = 0;
        StopWalking();
        return;
    }
    const float distance = FlatDistance(position, destinationPos);
    // The mark moves only on a gain of more than 0.05 m, so slow steps add up: from a best of
    // 3.00, 2.97 changes nothing but 2.94 becomes the new best and restarts the stall clock.
    if (distance < bestWalkDistance - WALK_PROGRESS_METERS) {
        bestWalkDistance = distance;
        lastProgressTime = Now();
        return;
    }
    if (Now() - lastProgressTime < STALLED_WALK_SECONDS) return;
    stalledLog.Info("'{}' came no closer to ({:.2f}, {:.2f}, {:.2f}) for {} s; the walk ends where it is",
                    name(), destinationPos.x, destinationPos.y, destinationPos.z, STALLED_WALK_SECONDS);
    // StopWalking zeroes the count when the character halts within its stopping distance, so the
    // raised count is kept here and put back.
    const int stalls = stalledWalks + 1;
    StopWalking();
    stalledWalks = stalls;
    // The arrival callback may have sent her home already.
    if (isActiveAndEnabled()) OnWalkStalled();
}

void BaseAIBrainControler::OnWalkStalled() {
    // The first stall only ends the walk, the second to fourth each lead to a step aside, and the
    // fifth gives the state up and starts the count again.
    if (stalledWalks >= STALLS_BEFORE_GIVING_UP) {
        stuckLog.Info("'{}' kept stalling in state {}; it gives the state up", name(), currentState);
        stalledWalks = 0;
        GiveUpStuckState();
        return;
    }
    if (stalledWalks < STALLS_BEFORE_STEPPING_ASIDE) return;
    // Someone stands in the way and is as stuck as we are: a random step off
    // the line lets one of the two by; the random side breaks the tie.
    const float angle = Random::Range(0.0f, 6.2831853f);
    // The angle covers a full turn in the ground plane, so the offset is one metre at unchanged
    // height; WalkTo then snaps the point to walkable ground.
    const Vec3 aside =
        transform()->Position() + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * STEP_ASIDE_METERS;
    const int stalls = stalledWalks;
    WalkTo(aside);
    stalledWalks = stalls;
    stepAsideUntil = Now() + STEP_ASIDE_SECONDS;
}

bool BaseAIBrainControler::SteppingAside() {
    if (stepAsideUntil < 0.0f) return false;
    PathFollower* follower = GetComponent<PathFollower>();
    // A walk already ended by other code also finishes the step aside, as does running out of time
    // before the spot is reached.
    const bool there = !walking || (follower && follower->reachedEndOfPath());
    if (!there && Now() < stepAsideUntil) return true;
    stepAsideUntil = -1.0f;
    // Reaching the side spot does not prove the real way clear. If StopWalking's reset stood, the
    // count would fall back each time and might never climb to the giving-up limit.
    const int stalls = stalledWalks;
    if (walking) StopWalking();
    stalledWalks = stalls;
    return false;
}

IAnimationController* BaseAIBrainControler::AnimationController() {
    ICharacterController* cc = characterController.Get();
    if (!cc) return nullptr;
    auto* movement = dynamic_cast<BaseMovementController*>(cc->MovementController());
    return movement ? movement->AnimationController() : nullptr;
}

CarryController* BaseAIBrainControler::GetCarryController() {
    // Looked up only while active, but once found it is returned from the cache even when the
    // character is disabled.
    if (!carryController && isActiveAndEnabled()) carryController = GetComponent<CarryController>();
    return carryController.Get();
}

void BaseAIBrainControler::CollectMeshes() {
    // A flag rather than an empty-list test, so a character without meshes is not searched again
    // every tick.
    if (meshesCollected) return;
    meshesCollected = true;
    for (MeshRenderer* m : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) meshes.emplace_back(m);
}

void BaseAIBrainControler::CheckParticleState() {
    ICharacterController* cc = characterController.Get();
    if (!cc) return;
    CollectMeshes();
    // Nothing to highlight: a character without meshes has no boosted look.
    if (meshes.empty()) return;
    const bool boosted = UpgradeManager::Instance()->HasTimedUpgrade(cc);
    const int layer = boosted ? BOOSTED_RENDER_LAYER : NORMAL_RENDER_LAYER;
    // The first mesh stands for the whole set: layers are written only when it differs, so all
    // meshes must change together. If it is gone, the rest are set every tick.
    MeshRenderer* first = meshes.front().Get();
    if (!first || first->gameObject()->layer() != layer)
        for (auto& m : meshes)
            if (MeshRenderer* mesh = m.Get()) mesh->gameObject()->SetLayer(layer);
    if (IAnimationController* anim = AnimationController())
        if (Animator* animator = anim->GetAnimator())
            animator->SetSpeed(boosted ? BOOSTED_ANIMATION_SPEED : 1.0f);
    // The gap must be strictly longer than the interval: after a burst at 10.0 the next comes on
    // the first tick past 11.0.
    if (!boosted || Now() <= lastParticlePlayed + BOOST_PARTICLE_INTERVAL_SECONDS) return;
    particle = ParticleManager::Instance()->PlayParticle(
        PoolType::FrenzyModeParticle, transform()->TransformPoint(Vec3(0.0f, 1.0f, 0.0f)), transform());
    lastParticlePlayed = Now();
}

}  // namespace tt
