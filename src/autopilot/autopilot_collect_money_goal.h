// AutopilotCollectMoneyGoal: the autopilot's goal of picking up money -
// a pile she may take onto her back (the till's own, or its pickup mat's once
// a cashier is hired) while her back has room. A pile that fills on its own
// while she is away (an arcade machine's) waits for a batch, so it never
// keeps her from the till. A stateless factory; the goal
// lives in an AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotCollectMoneyGoal {
public:
    static constexpr const char* NAME = "collect money";
    // Bales a self-filling pile holds before she walks over for them.
    static constexpr int SELF_FILLING_BATCH = 15;

    static AutopilotGoal Make();
};

}  // namespace tt
