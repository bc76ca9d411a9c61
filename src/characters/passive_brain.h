// PassiveBrain: the brain of a character that must stand still (a display
// figure, a character waiting for a script); it decides nothing. Component
// beside the character controller.
#pragma once
#include "characters/ibrain_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class PassiveBrain : public Component, public IBrainController {
public:
    TT_COMPONENT(PassiveBrain)
    void Initialize(ICharacterController*) override {}
    void Do() override {}
};

}  // namespace tt
