// IInteractor: a character that uses stations (the player's joystick brain,
// every AI brain). Stations read who it is and what it carries, and call
// EndInteraction when they are done with it. Implemented by brain components;
// stations key their per-character state by it. Main thread, any phase.
#pragma once
#include <string_view>

#include "core/character_types.h"

namespace tt {

class CarryController;
class ICharacterController;
class Interactable;

class IInteractor {
public:
    virtual ~IInteractor() = default;

    virtual CarryController* carryController() = 0;
    // Saler for the player; stations play sound, haptics and effects only for it.
    virtual CharacterType characterType() const = 0;
    // Stations ask it IsCharacterWalking and read TransportTime (seconds per hand-over).
    virtual ICharacterController* characterController() = 0;

    // Begins the protocol with a station; called by the brain itself.
    virtual void Interact(Interactable* interactable) = 0;
    // Shows the fill bar for interactionTimeSeconds with icon, then starts the interaction.
    virtual void Load(Interactable* interactable, float interactionTimeSeconds, std::string_view icon) = 0;
    // The station is done: forget it and hide its fill bar.
    virtual void EndInteraction(Interactable* interactable) = 0;
    // True while the character stands in the station's range, height ignored.
    virtual bool CheckInRange(Interactable* interactable) = 0;
};

}  // namespace tt
