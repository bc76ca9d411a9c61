/*
 * Poses arms by writing 1 or 0 to the weight of named Animator layers. The weights themselves are
 * the state: queries read them back instead of keeping a flag, so they also reflect a weight
 * changed elsewhere. Setters and queries share one Animator that is looked up on first use, and a
 * missing Animator or layer makes a setter do nothing and a query answer false.
 */
#include "characters/carrier_animation_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"

namespace tt {

TT_REGISTER_COMPONENT(CarrierAnimationController);

namespace {
const char* ArmLayer(CarryPointType type) {
    switch (type) {
        case CarryPointType::LeftElbow:
        case CarryPointType::LeftHand:
            return "LeftArm";
        case CarryPointType::RightElbow:
        case CarryPointType::RightHand:
            return "RightArm";
        default:
            return nullptr;
    }
}
}  // namespace

Animator* CarrierAnimationController::animator() {
    // A failed lookup leaves the reference empty, so the search repeats on later calls until an
    // Animator is found.
    if (!cachedAnimator) cachedAnimator = GetComponent<Animator>();
    return cachedAnimator.Get();
}

void CarrierAnimationController::SetLayer(const char* layer, bool putItUp) {
    Animator* a = animator();
    if (!a) return;
    const int index = a->GetLayerIndex(layer);
    if (index < 0) return;
    const float w = a->GetLayerWeight(index);
    // A weight already past the threshold in the wanted direction is left alone: at 0.97 a raise
    // returns here, while at 0.5 a raise writes 1 and a lowering writes 0.
    if (putItUp && w > UP_WEIGHT) return;
    if (!putItUp && w < DOWN_WEIGHT) return;
    a->SetLayerWeight(index, putItUp ? 1.0f : 0.0f);
}

bool CarrierAnimationController::IsLayerUp(const char* layer) {
    Animator* a = animator();
    if (!a) return false;
    const int index = a->GetLayerIndex(layer);
    return index >= 0 && a->GetLayerWeight(index) > UP_WEIGHT;
}

void CarrierAnimationController::ChangeArmState(CarryPointType handType, bool putItUp) {
    if (const char* layer = ArmLayer(handType)) SetLayer(layer, putItUp);
}

void CarrierAnimationController::ChangeArmsState(CarryPointType pointType, bool putItUp) {
    if (pointType == CarryPointType::Elbows || pointType == CarryPointType::Hands) SetLayer("Arms", putItUp);
}

bool CarrierAnimationController::GetArmState(CarryPointType handType) {
    const char* layer = ArmLayer(handType);
    // A type without an arm layer answers false, the same as a lowered arm.
    return layer && IsLayerUp(layer);
}

void CarrierAnimationController::ChangeArmsState(bool putItUp) {
    if (putItUp == IsArmsUp()) return;
    Animator* a = animator();
    if (!a) return;
    const int index = a->GetLayerIndex("UpperBody");
    if (index >= 0) a->SetLayerWeight(index, putItUp ? 1.0f : 0.0f);
}

bool CarrierAnimationController::IsArmsUp() {
    return IsLayerUp("UpperBody");
}

}  // namespace tt
