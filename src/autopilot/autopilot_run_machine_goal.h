// AutopilotRunMachineGoal: the autopilot's goal of running a machine (the
// sewing machine) that has work. A stateless factory; the goal lives in an
// AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotRunMachineGoal {
public:
    static constexpr const char* NAME = "run machine";

    static AutopilotGoal Make();
};

}  // namespace tt
