// AutopilotCollectAtmGoal: the autopilot's errand to an ATM that has filled
// up to half its capacity or more - walk there and take its bales onto her
// back, as a player passing by would. A stateless factory; the goal lives in
// an AutopilotBrain's list (fixed step).
#pragma once
#include <cstddef>

#include "characters/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotCollectAtmGoal {
public:
    // Right after collecting the till's money, before the other errands.
    static constexpr std::size_t PLACE_IN_LIST = 1;
    static constexpr const char* NAME = "collect atm";

    static AutopilotGoal Make();
    // Once per brain.
    static void AddTo(AutopilotBrain& brain);
};

}  // namespace tt
