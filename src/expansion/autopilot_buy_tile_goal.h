// AutopilotBuyTileGoal: the autopilot's goal of opening the store - walk to
// the cheapest offered tile she can pay in full and stand on its sign until
// it is bought. It also tells the fetching goals how many money bales the
// offered tiles could take, so she picks up a ready-made money stack. A
// stateless factory; the goal lives in an AutopilotBrain's list (fixed step).
#pragma once
#include <cstddef>

#include "characters/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotBuyTileGoal {
public:
    // Right after collecting money: a tile she can afford comes before more errands.
    static constexpr std::size_t PLACE_IN_LIST = 1;

    static constexpr const char* NAME = "buy tile";

    static AutopilotGoal Make();
    // Once per brain.
    static void AddTo(AutopilotBrain& brain);
};

}  // namespace tt
