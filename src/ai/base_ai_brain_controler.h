// BaseAIBrainControler: the base of every AI brain (customers, staff). Each
// physics tick it refreshes the boosted look, ends a walk that has arrived
// or stalled, then runs either the concrete machine's current state or, when
// the character has stood still too long, its time-out handler. Walks that
// keep stalling in one state (two characters face to face in a gap) make it
// step aside, then give the state up, so no wait lasts for ever. It keeps the
// integer state with the time it last changed and orders walks to points
// snapped onto walkable ground. Component beside the character controller
// (pooled characters); Do runs in fixed steps through the controller.
#pragma once
#include <cstdint>
#include <vector>

#include "characters/basic_brain_controler.h"
#include "core/character_types.h"
#include "engine/function.h"
#include "engine/log_once.h"

namespace tt {

class CarryController;
class GameObject;
class IAnimationController;
class MeshRenderer;

class BaseAIBrainControler : public BasicBrainControler {
public:
    static constexpr float DEFAULT_MAX_WALK_WAIT_SECONDS = 5.0f;
    static constexpr float DEFAULT_MAX_STANDBY_SECONDS = 3.0f;
    static constexpr int BOOSTED_RENDER_LAYER = 9;
    static constexpr int NORMAL_RENDER_LAYER = 0;
    static constexpr float BOOSTED_ANIMATION_SPEED = 1.5f;
    static constexpr float BOOST_PARTICLE_INTERVAL_SECONDS = 1.0f;
    // A walk that has not come this much closer for STALLED_WALK_SECONDS ends where it is.
    static constexpr float WALK_PROGRESS_METERS = 0.05f;
    static constexpr float STALLED_WALK_SECONDS = 2.0f;
    // Stalled walks with no arrival between them before it steps aside, and before it gives up.
    static constexpr int STALLS_BEFORE_STEPPING_ASIDE = 2;
    static constexpr int STALLS_BEFORE_GIVING_UP = 5;
    // A step aside: to a random walkable point this far off, for at most this long.
    static constexpr float STEP_ASIDE_METERS = 1.0f;
    static constexpr float STEP_ASIDE_SECONDS = 1.5f;
    // Used when the character data asks for a stopping distance that could never be reached.
    static constexpr float FALLBACK_STOPPING_DISTANCE = 0.2f;

    void Reflect(Reflector& r) override;
    // Gathers the character's meshes as it is made (its own look, not goods
    // carried later), so a pooled character's first outing allocates nothing.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // IBrainController
    void Initialize(ICharacterController* cc) override;
    void Do() override;

    // ---- the machine ----
    virtual void DoTimeoutState() { IncreaseCustomerState(); }
    // The state's walks kept stalling even after stepping aside: drop what it
    // was doing. Staff start their round again; customers override it.
    virtual void GiveUpStuckState() { ResetAIState(); }
    virtual void DoCurrentState() = 0;
    virtual void IncreaseCustomerState();
    virtual void ResetAIState();
    // Advances the state once the character stands and waitTime has passed since the last change.
    virtual void WaitingAtSomewhere(float waitTimeSeconds);

    // ---- walking ----
    // Stops the character (its pending arrival callback fires) and renews the time-out clock.
    void StopWalking();
    // -1 reads as the character's stopping distance; strictly closer than the range (3D).
    bool CheckDestinationReached(float interactionRange) const;
    // Sets the destination (snapped to walkable ground), marks walking and orders the move.
    void WalkTo(const Vec3& destination, Action callback = {});
    // The nearest walkable point (the point itself where there is no walkable grid).
    static Vec3 SnapToWalkable(const Vec3& point);

    // ---- properties ----
    int CurrentState() const { return currentState; }
    void SetCurrentState(int state) { currentState = state; }
    float LastStateChangeTime() const { return lastStateChangeTime; }
    float WalkEndTime() const { return walkEndTime; }
    float LastParticlePlayed() const { return lastParticlePlayed; }
    float StoppingDistance() const { return stoppingDistance; }
    float MaxWalkWaitTime() const { return maxWalkWaitTime; }
    void SetMaxWalkWaitTime(float seconds) { maxWalkWaitTime = seconds; }
    CharacterType GetCharacterType() const { return characterTypeValue; }
    IAnimationController* AnimationController();
    CarryController* GetCarryController();
    bool IsSuperStaff() const { return isSuperStaff; }
    // Seconds of standing still after which the time-out handler runs.
    float TimeoutSeconds();

protected:
    // True while an interaction with a live station runs: the time-out waits for it.
    virtual bool IsInteractionRunning() const { return false; }
    static float Now();

    float maxWalkWaitTime = DEFAULT_MAX_WALK_WAIT_SECONDS;
    float maxStandbyTime = DEFAULT_MAX_STANDBY_SECONDS;  // authored, not read
    Ref<CarryController> carryController;
    int currentState = 0;
    float lastStateChangeTime = 0.0f;
    float walkEndTime = 0.0f;
    float lastParticlePlayed = -BOOST_PARTICLE_INTERVAL_SECONDS;
    float stoppingDistance = FALLBACK_STOPPING_DISTANCE;
    bool isSuperStaff = false;
    Ref<GameObject> particle;
    CharacterType characterTypeValue = CharacterType::Customer;

private:
    void CheckParticleState();
    void CollectMeshes();
    void EndFinishedWalk();
    void OnWalkStalled();
    // True while a step aside is under way (the state machine waits meanwhile).
    bool SteppingAside();
    void ReadStoppingDistance(ICharacterController* cc);

    std::vector<Ref<MeshRenderer>> meshes;
    bool meshesCollected = false;
    // The last destination snapped and its walkable answer, reused while the
    // ground is unchanged: states that renew the same order every tick (a
    // queue place behind a wall) would otherwise search the grid every tick.
    Vec3 SnapDestination(const Vec3& point);
    Vec3 snapAsked{0.0f};
    Vec3 snapAnswer{0.0f};
    std::uint32_t snapVersion = 0;  // 0: nothing cached (the navigation starts at 1)
    // Progress of the walk under way: the closest it came and when.
    float bestWalkDistance = 0.0f;
    float lastProgressTime = 0.0f;
    // Stalled walks since a walk last got where it was going.
    int stalledWalks = 0;
    float stepAsideUntil = -1.0f;  // -1: not stepping aside
    LogOnce stalledLog;
    LogOnce stuckLog;
    LogOnce stoppingDistanceLog;
};

}  // namespace tt
