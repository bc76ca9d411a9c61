// CountDownUIElementData: what one boost countdown tile shows - whose boost
// (the character), the character and boost icons and the seconds it lasts.
// A value handed to the gameplay panel's countdown row by whoever grants a
// timed boost (the frenzies); read-only once made; main thread.
#pragma once
#include <string>

#include "characters/icharacter_controller.h"
#include "engine/object.h"

namespace tt {

class CountDownUIElementData {
public:
    CountDownUIElementData(ICharacterController* character, std::string characterIcon, std::string boostIcon,
                           float durationSeconds)
        : characterController(character),
          characterIconName(std::move(characterIcon)),
          boostIconName(std::move(boostIcon)),
          duration(durationSeconds) {}

    const std::string& CharacterIcon() const { return characterIconName; }
    const std::string& BoostIcon() const { return boostIconName; }
    float Duration() const { return duration; }
    ICharacterController* CharacterController() const { return characterController.Get(); }

private:
    Ref<ICharacterController> characterController;
    std::string characterIconName;
    std::string boostIconName;
    float duration = 0.0f;
};

}  // namespace tt
