// AutopilotStockGoodsGoal: the autopilot's goal of stocking a station that
// accepts what she carries, the emptier one first; it also tells the fetching
// goal how much of an item the stations could take. A stateless factory; the
// goal lives in an AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotStockGoodsGoal {
public:
    static constexpr const char* NAME = "stock goods";

    static AutopilotGoal Make();
};

}  // namespace tt
