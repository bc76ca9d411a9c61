// CarrierAnimationController: raises and lowers a carrier's arms through the
// layer weights of its skin's Animator ("LeftArm", "RightArm", "Arms",
// "UpperBody"; weights 0 or 1). Lives on the skin beside its Animator; carry
// points and the cashier call it from any game phase. Missing layers are
// ignored, so a skin without arm layers simply does not pose.
#pragma once
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Animator;

class CarrierAnimationController : public Component {
public:
    TT_COMPONENT(CarrierAnimationController)

    static constexpr float UP_WEIGHT = 0.95f;
    static constexpr float DOWN_WEIGHT = 0.05f;

    // LeftElbow/LeftHand drive "LeftArm", RightElbow/RightHand "RightArm"; other types are ignored.
    virtual void ChangeArmState(CarryPointType handType, bool putItUp);
    // "Arms", only for the Elbows and Hands groups.
    virtual void ChangeArmsState(CarryPointType pointType, bool putItUp);
    virtual bool GetArmState(CarryPointType handType);
    // "UpperBody" (the cashier serving).
    virtual void ChangeArmsState(bool putItUp);
    virtual bool IsArmsUp();

    Animator* animator();

private:
    void SetLayer(const char* layer, bool putItUp);
    bool IsLayerUp(const char* layer);
    Ref<Animator> cachedAnimator;
};

}  // namespace tt
