// CashierBrainController: a hired cashier. It walks to the wait point behind
// the register its roster entry names and, whenever customers queue, serves
// the register (which lets the head of the queue pay), facing the shop while
// it works. Component on pooled cashier characters; fixed steps and station
// callbacks.
#pragma once
#include "ai/ai_states.h"
#include "ai/base_interactor_ai_brain_controler.h"
#include "engine/component_factory.h"

namespace tt {

class CarrierAnimationController;
class CashRegisterInteractable;

class CashierBrainController : public BaseInteractorAIBrainControler {
public:
    TT_COMPONENT(CashierBrainController)
    static constexpr const char* NO_REGISTER_MESSAGE =
        "Cash Register Doesn't exist or not assigned from staff collection for cashier staff";
    static constexpr float TURN_SECONDS = 0.25f;

    void OnEnable() override;
    void DoCurrentState() override;
    void DoTimeoutState() override;
    void EndInteraction(Interactable* interactable) override;

    float TransportTime();
    // The register of this cashier's roster entry, resolved on first need;
    // null (logged once until it turns up) when it is missing.
    CashRegisterInteractable* CashRegister();
    CashierStaffState State() const { return static_cast<CashierStaffState>(currentState); }
    const Vec3& GetPaidRotation() const { return getPaidRotation; }

private:
    void GoToCashRegister();
    void GetPaidForProduct();
    void ChangeArmsState(bool putItUp);
    void TurnTowardsPaidRotation();

    Ref<CashRegisterInteractable> cashRegisterInteractable;
    Ref<CarrierAnimationController> carrierAnimationController;
    float lastInteractTime = 0.0f;
    Vec3 getPaidRotation{0.0f, 110.0f, 0.0f};
    LogOnce noRegisterLog;
};

}  // namespace tt
