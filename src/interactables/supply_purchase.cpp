/*
 * Sells one fill in a strict order: ask whether the colour can take it, take the price, fill, then
 * autosave and report, so a refusal skips the steps after it.
 */
#include "interactables/supply_purchase.h"

#include "core/autosave.h"
#include "economy/money_ledger.h"
#include "interactables/interaction_manager.h"
#include "interactables/supply_manager.h"
#include "services/smartlook_starter.h"

namespace tt {

SupplyPurchase::Result SupplyPurchase::Buy(SupplyType type) {
    // Asked before anything is taken: a full colour would buy nothing.
    if (!SupplyManager::CanFill(type)) return Result::Full;
    const int cost = SupplyManager::GetFillCost(type);
    InteractionManager* manager =
        InteractionManager::IsAvailable() ? InteractionManager::Instance() : nullptr;
    // Without a manager the check stops before any cash is touched and gives the same answer as
    // refused cash.
    if (!manager || !manager->RemoveCashFromMainInteractor(cost, SpendKind::Supply)) return Result::CannotPay;
    if (!SupplyManager::FillSupplyStock(type)) return Result::Refused;
    Autosave::PurchaseCompleted();
    SmartlookStarter::Report(SmartLookEvent::FillSupply);
    return Result::Filled;
}

}  // namespace tt
