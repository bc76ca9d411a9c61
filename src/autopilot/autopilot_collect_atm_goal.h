// AutopilotCollectAtmGoal: the autopilot's errand to an ATM that has filled
// up to half its capacity or more - walk there and take its bales onto her
// back, as a player passing by would. A stateless factory; the goal lives in
// an AutopilotBrain's list (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotCollectAtmGoal {
public:
    static constexpr const char* NAME = "collect atm";

    static AutopilotGoal Make();
};

}  // namespace tt
