/*
 * Drives a cashier through two states: walking to the register's wait point, then serving whenever
 * the queue has customers. DoCurrentState runs one step per call, and the walk's arrival callback
 * advances the state. Both steps first resolve the register through CashRegister and do nothing
 * while it is missing. Serving does not change the state, so the cashier stays ready for the next
 * customer.
 */
#include "ai/cashier_brain_controller.h"

#include <cmath>

#include "characters/carrier_animation_controller.h"
#include "characters/ianimation_controller.h"
#include "characters/icharacter_controller.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "expansion/staff_service.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(CashierBrainController)

void CashierBrainController::OnEnable() {
    BaseInteractorAIBrainControler::OnEnable();
    // A pooled cashier may come back for another floor's register.
    cashRegisterInteractable = nullptr;
}

float CashierBrainController::TransportTime() {
    ICharacterController* cc = CharacterController();
    return cc ? cc->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
}

CashRegisterInteractable* CashierBrainController::CashRegister() {
    if (CashRegisterInteractable* known = cashRegisterInteractable.Get()) return known;
    const StaffData* data =
        StaffService::IsAvailable() ? StaffService::Instance()->GetStaffData(CharacterController()) : nullptr;
    CashRegisterInteractable* found = nullptr;
    // By hand rather than GetInteractableById: a missing id is retried every tick and must stay quiet.
    if (data && !data->InteractableObjectId.empty())
        for (Interactable* it : InteractionManager::Instance()->GetAllInteractables())
            if (it && it->InteractionID() == data->InteractableObjectId) {
                // The first matching id ends the search. If that object is not a cash register,
                // the cast gives null and it counts as missing.
                found = dynamic_cast<CashRegisterInteractable*>(it);
                break;
            }
    if (!found) {
        noRegisterLog.Error("{} ('{}')", NO_REGISTER_MESSAGE, name());
        return nullptr;
    }
    // Rearms the log, so a register that goes missing again later is reported again.
    noRegisterLog.Clear();
    cashRegisterInteractable = found;
    return found;
}

void CashierBrainController::ChangeArmsState(bool putItUp) {
    if (!carrierAnimationController)
        carrierAnimationController = dynamic_cast<CarrierAnimationController*>(AnimationController());
    if (CarrierAnimationController* anim = carrierAnimationController.Get()) anim->ChangeArmsState(putItUp);
}

void CashierBrainController::DoCurrentState() {
    switch (State()) {
        case CashierStaffState::GoToCashRegister:
            GoToCashRegister();
            break;
        case CashierStaffState::GetPaidForProduct:
            GetPaidForProduct();
            break;
        default:
            // An unknown state only gets corrected here; the walk starts on the next call.
            currentState = static_cast<int>(CashierStaffState::GoToCashRegister);
            break;
    }
}

void CashierBrainController::GoToCashRegister() {
    CashRegisterInteractable* reg = CashRegister();
    if (!reg) return;
    // Stopping can run the arrival callback and advance the state, which is why the state is read
    // again before a new walk is ordered.
    if (walking && CheckDestinationReached(-1.0f)) StopWalking();
    // Arrived this tick: serving starts on the next one.
    if (State() != CashierStaffState::GoToCashRegister) return;
    Ref<CashierBrainController> self = this;
    WalkTo(reg->GetCashierWaitPos(), [self] {
        if (self) self->IncreaseCustomerState();
    });
    ChangeArmsState(false);
}

// Eases towards the serving direction a fixed share per tick, which reaches
// it in TURN_SECONDS without a tween per tick.
void CashierBrainController::TurnTowardsPaidRotation() {
    const Quat target = glm::quat(glm::radians(getPaidRotation));
    const Quat now = transform()->Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so turning stops within about half a
    // degree.
    if (std::abs(glm::dot(now, target)) > 0.99999f) return;
    // With a tick of 0.02 s the share is 0.02 / 0.25 = 0.08 of the remaining angle: 100 degrees
    // becomes 92, then 84.64. The cap of 1 prevents overshoot on long ticks.
    const float step = std::min(1.0f, Time::FixedDeltaTime() / TURN_SECONDS);
    transform()->SetRotation(glm::slerp(now, target, step));
}

void CashierBrainController::GetPaidForProduct() {
    CashRegisterInteractable* reg = CashRegister();
    if (!reg) return;
    // Turning comes before the queue check, so the cashier also faces the shop while nobody waits.
    TurnTowardsPaidRotation();
    if (reg->IsQueueEmpty() || isInteracting) return;
    ChangeArmsState(true);
    StopWalking();
    Interact(reg);
}

void CashierBrainController::EndInteraction(Interactable* interactable) {
    if (!cashRegisterInteractable) noRegisterLog.Error("{} ('{}')", NO_REGISTER_MESSAGE, name());
    BaseInteractorAIBrainControler::EndInteraction(interactable);
}

void CashierBrainController::DoTimeoutState() {
    StopWalking();
    // Without this, GetPaidForProduct would keep returning early after a timeout. Clearing it lets
    // the call below start serving again at once.
    isInteracting = false;
    DoCurrentState();
}

}  // namespace tt
