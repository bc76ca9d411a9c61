// AutopilotFetchGoodsGoal: the autopilot's goal of fetching goods her hands
// can take from a source - only what some station will accept off her again
// - the fuller source first. A stateless factory; the goal lives in an
// AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotFetchGoodsGoal {
public:
    static constexpr const char* NAME = "fetch goods";

    static AutopilotGoal Make();
};

}  // namespace tt
