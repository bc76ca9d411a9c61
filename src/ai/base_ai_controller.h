// BaseAIController<TState, TDriver>: the small state-machine base of the two
// reading-table agents (the arcade reader and the intern), beside the brain
// framework the customers and staff use. It is the character's brain (run
// once per fixed step by the character controller) and an interactor that
// starts station interactions at once, without a fill bar. Walks end on
// arrival, on the move's arrival callback, or when they stop coming closer.
// Component on a pooled agent character; fixed steps and station callbacks.
#pragma once
#include <string_view>

#include "ai/state_machine.h"
#include "characters/ibrain_controller.h"
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/log_once.h"
#include "engine/math.h"
#include "engine/object.h"
#include "interactables/iinteractor.h"

namespace tt {

class CarrierAnimationController;
class CharacterAnimationController;
class IAnimationController;

// What both agents share, whatever their states.
class BaseAIControllerCore : public Component, public IInteractor, public IBrainController {
public:
    // A walk that came no closer by this much for this long ends where it is.
    static constexpr float WALK_PROGRESS_METERS = 0.05f;
    static constexpr float STALLED_WALK_SECONDS = 2.0f;

    // ---- IBrainController ----
    void Initialize(ICharacterController* cc) override;
    void Do() override;

    // ---- IInteractor ----
    CarryController* carryController() override;
    CharacterType characterType() const override { return CharacterType::Customer; }
    ICharacterController* characterController() override;
    void Interact(Interactable* station) override;
    void Load(Interactable* station, float interactionTimeSeconds, std::string_view icon) override;
    void EndInteraction(Interactable* station) override;
    bool CheckInRange(Interactable*) override { return true; }

    bool IsInteracting() const { return isInteracting; }
    bool IsWalking() const { return walking; }
    // The character's typed value (defaults when there is no controller).
    float FloatValue(CharacterDataType type);
    int IntValue(CharacterDataType type);

protected:
    virtual void RaiseUpdate() = 0;

    // Orders a walk (the destination is snapped onto walkable ground).
    void MoveTo(const Vec3& destination);
    // Within the larger of withinMeters and the stopping distance, or the
    // walk has ended (arrived, or stopped coming closer).
    bool Arrived(const Vec3& destination, float withinMeters);
    void StopWalking();
    void PlayAnimation(AnimationType type);
    // The "UpperBody" layer up or down (skins without it ignore this).
    void SetUpperBody(bool up);
    // Back to the pool the character data names (or destroyed without one).
    void ReturnToPool();

    Ref<ICharacterController> controller;
    Ref<CarryController> carry;
    Ref<CharacterAnimationController> characterAnimation;
    bool isInteracting = false;
    Ref<Interactable> interactable;

private:
    void TrackWalk();

    bool walking = false;
    bool walkEnded = false;
    Vec3 walkTarget{0.0f};
    float bestWalkDistance = 0.0f;
    float lastProgressTime = 0.0f;
    LogOnce stalledLog;
};

template <class TState, class TDriver, std::size_t STATE_COUNT>
class BaseAIController : public BaseAIControllerCore {
public:
    TState State() const { return fsm.State(); }

protected:
    // Builds the machine: the driver's per-frame event ticks the current state.
    void InitStateMachine() {
        if (fsmBuilt) return;
        fsmBuilt = true;
        driver.Update.Subscribe([this] { fsm.Tick(); });
    }
    void RaiseUpdate() override { driver.Update.Invoke(); }

    StateMachine<TState, STATE_COUNT> fsm;
    TDriver driver;

private:
    bool fsmBuilt = false;
};

}  // namespace tt
