// AutopilotClimbGoal: the autopilot plays every floor. She takes the stairs
// up once this floor is bought out, or once nothing here has been
// affordable for IDLE_SECONDS; she takes them down when the floor below
// left something she can now pay for and nothing here is affordable. She
// stays at least MIN_STAY_SECONDS on a floor. What a floor still sold when
// she left it is kept in the goal (one memory per brain). Runs while the
// brain plans (fixed step).
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotClimbGoal {
public:
    static constexpr const char* NAME = "take stairs";
    static constexpr double IDLE_SECONDS = 150.0;
    static constexpr double MIN_STAY_SECONDS = 60.0;
    // The cheapest thing this floor sells now (an offered tile, a worker at
    // the hire or upgrade station); NOTHING_LEFT when it sells nothing more.
    static constexpr int NOTHING_LEFT = 1 << 30;
    static int CheapestOfferHere();
    static AutopilotGoal Make();
};

}  // namespace tt
