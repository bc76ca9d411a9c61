/*
 * Builds the goal that spends coins on tiles. One filter, OfferedTile, decides which stations
 * count as purchasable, and both the choice of target and the demand for money bales go through
 * it, so the two agree on what is on offer. The choice also requires the full price in coins,
 * while the demand counts tiles she cannot pay for yet.
 */
#include "autopilot/autopilot_buy_tile_goal.h"

#include <algorithm>

#include "autopilot/autopilot_brain.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "expansion/expendable.h"
#include "interactables/interaction_manager.h"

namespace tt {

namespace {
Expendable* OfferedTile(Interactable& station) {
    if (station.interactableType() != InteractableType::Expendable) return nullptr;
    auto* tile = dynamic_cast<Expendable*>(&station);
    if (!tile || tile->isExpended || tile->unlocksWithAd || !tile->RequirementsMet()) return nullptr;
    GameObject* sign = tile->lockedPart.Get();
    return !sign || sign->activeInHierarchy() ? tile : nullptr;
}
}  // namespace

AutopilotGoal AutopilotBuyTileGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        Expendable* tile = OfferedTile(station);
        return tile && ExchangeService::GetValue(CurrencyType::Coin, 0) >= tile->CostAfterLandings();
    };
    // The cheapest first; a metre counts as one coin among equal prices.
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        // One coin of price outweighs 100 metres of walking: 50 coins at 30 m scores 5030, 51
        // coins at 2 m scores 5102. The static_cast relies on Wants having accepted the station.
        return static_cast<float>(static_cast<Expendable&>(station).CostAfterLandings()) * 100.0f +
               brain.FlatDistanceTo(station);
    };
    goal.RoomFor = [](AutopilotBrain&, int item) {
        if (item != CollectableObjectService::MONEY_BALE_ID) return 0;
        // At least 1, so the rounding-up division below cannot divide by zero. With 100 coins a
        // bale, 250 owed gives (250 + 99) / 100 = 3 bales.
        const int bale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
        long owed = 0;
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
            if (Expendable* tile = station && station->IsAvailable() ? OfferedTile(*station) : nullptr)
                owed += std::max(0, tile->CostAfterLandings());
        // In whole bales: what the offered tiles could still take off her back.
        return static_cast<int>(std::min<long>((owed + bale - 1) / bale, 1 << 20));
    };
    return goal;
}

}  // namespace tt
