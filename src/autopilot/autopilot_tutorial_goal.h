// AutopilotTutorialGoal: the autopilot's goal of following the tutorial on a
// fresh game - while a step runs she heads for that step's target (the money
// pile, the first tile's sign once she can pay it, the ticket machine's table,
// the ticket table with tickets in hand), so the chain ends in the first
// saved game as it would for a new player. A stateless factory; the goal
// lives first in an AutopilotBrain's list (fixed step).
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotTutorialGoal {
public:
    static constexpr const char* NAME = "tutorial";

    static AutopilotGoal Make();
};

}  // namespace tt
