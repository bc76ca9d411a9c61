// AutopilotCollectMoneyGoal: the autopilot's goal of picking up money -
// a pile she may take onto her back (the till's own, or its pickup mat's once
// a cashier is hired) while her back has room. A stateless factory; the goal
// lives in an AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotCollectMoneyGoal {
public:
    static constexpr const char* NAME = "collect money";

    static AutopilotGoal Make();
};

}  // namespace tt
