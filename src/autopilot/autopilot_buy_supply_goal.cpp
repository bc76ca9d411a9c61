#include "autopilot/autopilot_buy_supply_goal.h"

#include "autopilot/autopilot_brain.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/supply_manager.h"
#include "interactables/supply_purchase.h"
#include "interactables/supply_roll_feeder.h"

namespace tt {

namespace {

// A colour a rack of this floor uses that is running out and that she can buy now.
bool LowColour(SupplyType& out) {
    const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || station->interactableType() != InteractableType::Container || !station->IsAvailable())
            continue;
        const auto* feeder = station->gameObject()->GetComponent<SupplyRollFeeder>();
        if (!feeder) continue;
        const SupplyType type = feeder->supplyType;
        if (SupplyManager::GetStock(type) >= AutopilotBuySupplyGoal::LOW_STOCK_ROLLS ||
            !SupplyManager::CanFill(type))
            continue;
        if (coins < SupplyManager::GetFillCost(type) + AutopilotBuySupplyGoal::SPARE_COINS) continue;
        out = type;
        return true;
    }
    return false;
}

}  // namespace

AutopilotGoal AutopilotBuySupplyGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (station.interactableType() != InteractableType::SupplyStation) return false;
        SupplyType type = SupplyType::RedRoll;
        if (!LowColour(type)) return false;
        // At the desk she presses the colour's fill, one fill a plan, until none is low.
        if (brain.Target() == &station && brain.IsStanding()) SupplyPurchase::Buy(type);
        return true;
    };
    goal.StayWhileBusy = false;
    return goal;
}

}  // namespace tt
