// AutopilotBuyTileGoal: the autopilot's goal of opening the store - walk to
// the cheapest offered tile she can pay in full and stand on its sign until
// it is bought. It also tells the fetching goals how many money bales the
// offered tiles could take, so she picks up a ready-made money stack. A
// stateless factory; the goal lives in an AutopilotBrain's list (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotBuyTileGoal {
public:
    static constexpr const char* NAME = "buy tile";

    static AutopilotGoal Make();
};

}  // namespace tt
