// AutopilotFrenzyGoal: the autopilot takes a frenzy offer the moment its
// balloon shows, as a player glancing at the screen would - a staff rush only
// when a worker of the frenzy's kind is hired (with none it would buy
// nothing), a customer rush always. It needs no station: it taps at each plan.
// A stateless factory; the goal lives in an AutopilotBrain's list (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotFrenzyGoal {
public:
    static constexpr const char* NAME = "accept frenzy";

    static AutopilotGoal Make();
    // Taps the shown offer when it is worth taking; answers whether it tapped.
    static bool AcceptOffer();
};

}  // namespace tt
