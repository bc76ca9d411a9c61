/*
 * Builds the goal of collecting money bales, from either a register or the pickup mat linked to
 * one. Wants first checks that her back has room, then HasMoneyFor applies the rules of the
 * station's kind; other kinds are refused.
 */
#include "autopilot/autopilot_collect_money_goal.h"

#include "autopilot/autopilot_brain.h"
#include "carry/carry_controller.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/container_interactable.h"
#include "interactables/istock_holder.h"

namespace tt {

namespace {

bool BackIsFull(AutopilotBrain& brain) {
    CarryController* carry = brain.carryController();
    // A missing carry controller counts as a full back, which turns the goal off.
    return !carry || carry->CheckIsFull(CarryPointType::Back);
}

// A pile she may take onto her back: the till's own, or its pickup mat's.
bool HasMoneyFor(AutopilotBrain& brain, Interactable& station) {
    if (station.interactableType() == InteractableType::CollectMoney) {
        auto* mat = dynamic_cast<CollectMoneyInteractable*>(&station);
        // The mat holds no amount of its own here: the bales are read from the register behind it,
        // and a mat without one is refused.
        auto* pile = mat ? dynamic_cast<IStockHolder*>(mat->cashRegister()) : nullptr;
        return pile && pile->HasGetter(brain.characterType()) && pile->OwnedItemAmount() > 0 &&
               CollectMoneyInteractable::IsAnyCashierHired();
    }
    if (station.interactableType() == InteractableType::CashRegister) {
        auto* till = dynamic_cast<CashRegisterInteractable*>(&station);
        if (!till || !till->CanCharacterInteract(brain.characterType())) return false;
        // Only the till's own pile fills as she serves; the others fill by themselves.
        const int enough =
            till->LedgerSource == EarnSource::Till ? 1 : AutopilotCollectMoneyGoal::SELF_FILLING_BATCH;
        // A till's own pile qualifies from 1 bale; with any other ledger source 14 bales are left
        // lying and 15 are fetched.
        return till->ownedItemAmount >= enough;
    }
    return false;
}

}  // namespace

AutopilotGoal AutopilotCollectMoneyGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        return !BackIsFull(brain) && HasMoneyFor(brain, station);
    };
    return goal;
}

}  // namespace tt
