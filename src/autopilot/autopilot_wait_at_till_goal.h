// AutopilotWaitAtTillGoal: the autopilot's last resort - with nothing else
// to do she waits at the till, which keeps its interaction loaded. A
// stateless factory; the goal lives in an AutopilotBrain's list and runs
// while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotWaitAtTillGoal {
public:
    static constexpr const char* NAME = "wait at till";

    static AutopilotGoal Make();
};

}  // namespace tt
