// AutopilotServeQueueGoal: the autopilot's goal of serving the till while
// customers queue there and no cashier is hired; she leaves once nobody
// waits. A stateless factory; the goal lives in an AutopilotBrain's list and
// runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotServeQueueGoal {
public:
    static constexpr const char* NAME = "serve queue";

    static AutopilotGoal Make();
};

}  // namespace tt
