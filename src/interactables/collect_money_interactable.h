// CollectMoneyInteractable: the pickup area beside a cash register. The
// player walking in collects the register's pile onto her back, but only
// while a cashier is hired; the register itself does the hand-over. Lives on
// a child object of the register's scene object; main thread, game logic.
#pragma once
#include "engine/component_factory.h"
#include "engine/function.h"
#include "engine/object.h"
#include "interactables/interactable.h"

namespace tt {

class IStockHolder;

class CollectMoneyInteractable : public Interactable {
public:
    TT_COMPONENT(CollectMoneyInteractable)

    // Whether any cashier is hired. The staff roster installs its own (an
    // empty query uninstalls it); until then no cashier is hired and the mat
    // hands nothing out - the player collects at the till itself.
    using CashierHiredQuery = Func<bool()>;
    static void SetCashierHiredQuery(CashierHiredQuery query);
    static bool IsAnyCashierHired();

    InteractableType interactableType() const override { return InteractableType::CollectMoney; }
    bool showFillBar() const override { return false; }
    void Initialize() override;
    bool LoadInteraction(IInteractor* interactor) override;

    // The register on the parent object (found when initialised).
    Interactable* cashRegister() const { return cashRegisterInteractable.Get(); }

private:
    void FindRegister();
    IStockHolder* stock() const;

    Ref<Interactable> cashRegisterInteractable;
};

}  // namespace tt
