// AutopilotWatchAdGoal: the autopilot's errand to the advertised rewards - the
// ATM's bonus spot and the tip box - when the station's cool-down allows and
// she has not tried that station for a while of game time (an ad that was
// skipped or failed is not begged for again at once). The panel it opens is
// tapped by AutopilotAdTapper. Ad tiles need no errand of their own: the
// tile goal walks onto them and the tile asks for its ad. A stateless factory
// (the per-station memory lives in the goal); the goal lives in an
// AutopilotBrain's list (fixed step).
#pragma once

#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotWatchAdGoal {
public:
    static constexpr const char* NAME = "watch ad";
    // Game seconds between two tries at one station.
    static constexpr float RETRY_SECONDS = 240.0f;
    // Game seconds one try may take (the walk, the panel, the ad).
    static constexpr float TRY_SECONDS = 30.0f;

    static AutopilotGoal Make();
};

}  // namespace tt
