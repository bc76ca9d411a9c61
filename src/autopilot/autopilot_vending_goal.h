// AutopilotVendingGoal: the autopilot's goal of emptying the vending
// machines - once a machine holds a few bales (or is full) she walks to its
// front and stands there until it is empty. A stateless factory; the goal
// lives in an AutopilotBrain's list and runs while it plans (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotVendingGoal {
public:
    // Bales a machine must hold before the walk is worth it (a full one always is).
    static constexpr int WORTH_A_WALK_BALES = 5;
    static constexpr const char* NAME = "empty vending machine";

    static AutopilotGoal Make();
};

}  // namespace tt
