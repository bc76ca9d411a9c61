// AutopilotBuySupplyGoal: the autopilot keeps the fabric rolls coming. When a
// roll rack of this floor runs low and its colour's stock with it, she walks
// to the floor's supply desk and, standing there, buys a fill of that colour
// as the panel's fill button does (SupplyPurchase), once she can pay it with
// coins to spare. Stateless factory; the goal runs while the brain plans.
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBuySupplyGoal {
public:
    static constexpr const char* NAME = "buy supply";
    // A colour counts as low below this many rolls in stock.
    static constexpr int LOW_STOCK_ROLLS = 4;
    // She keeps this many coins beyond the fill's price (the tiles come first).
    static constexpr int SPARE_COINS = 50;
    static AutopilotGoal Make();
};

}  // namespace tt
