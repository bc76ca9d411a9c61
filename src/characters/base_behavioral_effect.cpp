#include "characters/base_behavioral_effect.h"

#include "characters/basic_character_controller.h"

namespace tt {

BasicCharacterController* BaseBehavioralEffect::CharacterController() {
    if (!characterController) characterController = GetComponent<BasicCharacterController>();
    return characterController.Get();
}

bool BaseBehavioralEffect::IsRegistered() {
    BasicCharacterController* c = CharacterController();
    return c && c->GetBehavioralEffect(EffectType()) == this;
}

void BaseBehavioralEffect::OnEnable() {
    if (BasicCharacterController* c = CharacterController()) c->AddBehavioralEffect(this);
}

void BaseBehavioralEffect::OnDisable() {
    // Only its own entry: another effect of the kind that got there first stays.
    if (IsRegistered()) CharacterController()->RemoveBehavioralEffect(EffectType());
}

}  // namespace tt
