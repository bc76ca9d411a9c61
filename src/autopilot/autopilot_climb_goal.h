// AutopilotClimbGoal: the autopilot plays every floor. She takes the stairs
// up once this floor is bought out, or once nothing here has been
// affordable for IDLE_SECONDS; she takes them towards another floor when it
// sells something she can pay now that is cheaper than anything here, and
// down when nothing here is affordable and a floor below has money waiting.
// She stays at least MIN_STAY_SECONDS on a floor. What a floor she is not on
// sells is worked out from what she saw there (its tiles, which desks sell
// what, which workers' posts are open) and the live hires and upgrade levels,
// so a worker or upgrade bought meanwhile elsewhere counts as it is now (one
// memory for the whole game: her brain is made again on every floor). Runs while the brain plans (fixed
// step).
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotClimbGoal {
public:
    static constexpr const char* NAME = "take stairs";
    static constexpr double IDLE_SECONDS = 150.0;
    static constexpr double MIN_STAY_SECONDS = 60.0;
    // Bales left on a floor's piles worth a trip down when nothing here is affordable.
    static constexpr int MONEY_WAITING_BALES = 20;
    // The cheapest thing this floor sells now (an offered tile, a worker at
    // the hire or upgrade station); NOTHING_LEFT when it sells nothing more.
    static constexpr int NOTHING_LEFT = 1 << 30;
    static int CheapestOfferHere();
    // A new game (or a test) starts with no floor seen.
    static void ForgetFloors();
    static AutopilotGoal Make();
};

}  // namespace tt
