// Stand-ins for the till tests: a character that only answers who it is.
#pragma once
#include "engine/component.h"
#include "interactables/iinteractor.h"

namespace tt::test {

// Returns whatever a test puts into its fields; Carry and Character stay null until then. Interact
// and Load do nothing, so the test itself must make the station calls that a real character would.
class QueueInteractor : public Component, public IInteractor {
public:
    CharacterType Type = CharacterType::Customer;
    CarryController* Carry = nullptr;
    ICharacterController* Character = nullptr;
    // Counts how often a station has reported the end.
    int Ended = 0;

    CarryController* carryController() override { return Carry; }
    CharacterType characterType() const override { return Type; }
    ICharacterController* characterController() override { return Character; }
    void Interact(Interactable*) override {}
    void Load(Interactable*, float, std::string_view) override {}
    void EndInteraction(Interactable*) override { ++Ended; }
    // Distance never gets in the way, wherever the object stands.
    bool CheckInRange(Interactable*) override { return true; }
};

}  // namespace tt::test
