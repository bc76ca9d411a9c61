// JoystickBrain: the player's brain. Each physics tick it turns the on-screen
// joystick into movement, shows the capacities of the stations around the
// player, and starts and ends station interactions as she walks in and out
// of their areas (standing in one repeats it). It is also the player's
// interactor, so stations treat her like any other character. On its first
// tick after every enable it turns the coin and supply balances into what she
// carries. Lives on the player's character; FixedUpdate phase (through the
// character controller).
#pragma once
#include <vector>

#include "characters/ibrain_controller.h"
#include "core/currency_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "interactables/iinteractor.h"

namespace tt {

class Joystick;
class IFillBarController;
class IMoveInputSource;
class FillBarController;

class JoystickBrain : public Component, public IBrainController, public IInteractor {
public:
    TT_COMPONENT(JoystickBrain)

    void Start() override;
    void OnDisable() override;

    // IBrainController
    void Initialize(ICharacterController* cc) override;
    void Do() override;

    // IInteractor
    CarryController* carryController() override;
    CharacterType characterType() const override { return type; }
    ICharacterController* characterController() override { return controller.Get(); }
    void Interact(Interactable* interactable) override;
    void Load(Interactable* interactable, float interactionTimeSeconds, std::string_view icon) override;
    void EndInteraction(Interactable* interactable) override;
    bool CheckInRange(Interactable* interactable) override;
    // Whether some station's interaction is loaded for her (its fill bar or its use).
    bool IsInteracting() const { return !activeInteractables.empty(); }

    // Tests and the autopilot steer without a screen.
    void SetJoystick(Joystick* j);
    // Steers whenever the stick reads zero, so a finger on the stick always wins; null: none.
    void SetMoveInputSource(IMoveInputSource* source);
    IMoveInputSource* moveInputSource() const { return moveSource.Get(); }
    bool IsLoaded() const { return isLoaded; }

private:
    void LoadStartingBalances();
    void RestoreBalance(CurrencyType currency, int value);
    int CarryFromBalance(CurrencyType currency, int collectableId, int unitValue);
    void ArrangeInteractions();
    Vec2 JoystickDirection() const;
    Vec2 MoveDirection();

    Ref<CarryController> carry;
    Ref<ICharacterController> controller;
    Ref<FillBarController> fillBar;
    Ref<Joystick> joystick;
    Ref<IMoveInputSource> moveSource;
    CharacterType type = CharacterType::Saler;
    bool isLoaded = false;
    bool registered = false;
    std::vector<Ref<Interactable>> activeInteractables;
    std::vector<Ref<Interactable>> interactableList;
    // Reused every tick.
    std::vector<Interactable*> inRange;
    std::vector<Interactable*> leaving;
};

}  // namespace tt
