// BaseBehavioralEffect: the base of every behavioural effect component. While
// enabled it is registered on its character controller under its kind (unless
// the controller already holds an effect of that kind); disabling takes its
// entry away again. Concrete effects implement Do and EffectType and repeat
// their work every REPEAT_DURATION_SECONDS. Lives on the character's object.
#pragma once
#include "characters/ibehavioral_effect.h"
#include "engine/component.h"
#include "engine/object.h"

namespace tt {

class BasicCharacterController;

class BaseBehavioralEffect : public Component, public IBehavioralEffect {
public:
    static constexpr float REPEAT_DURATION_SECONDS = 0.1f;

    // The controller of the same object, looked up once.
    BasicCharacterController* CharacterController();
    // Whether the controller holds this effect under its kind now.
    bool IsRegistered();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<BasicCharacterController> characterController;
};

}  // namespace tt
