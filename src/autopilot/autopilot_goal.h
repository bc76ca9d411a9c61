// AutopilotGoal: one entry of the autopilot's list of things worth doing
// (collect money, fetch goods, stock a shelf...), ordered by priority. A goal
// is a few checks over stations: which ones it wants her at now, which of
// those is best, and how many items of a kind it could take off her hands.
// Owned by the AutopilotBrain's list; its checks run when the brain plans,
// inside the fixed step. autopilot_goals_install.h gives every goal its place.
#pragma once
#include "engine/function.h"

namespace tt {

class AutopilotBrain;
class Interactable;

struct AutopilotGoal {
    const char* Name = "";
    // Lower comes first; the brain keeps its list sorted by it (set by AddGoal).
    int Priority = 0;
    // True when the goal wants her at this (available) station now.
    Func<bool(AutopilotBrain&, Interactable&)> Wants;
    // Lower is better among the stations the goal wants; empty: the nearest.
    Func<float(AutopilotBrain&, Interactable&)> Cost;
    // How many items of this catalogue id she could put down at the stations
    // this goal serves; empty: none. Fetching goals ask it of every goal so
    // that she never picks up what nothing would take.
    Func<int(AutopilotBrain&, int)> RoomFor;
    // Once a hand-over with the chosen station runs, she stays until the
    // station ends it, even if an earlier goal wakes up meanwhile.
    bool StayWhileBusy = true;
};

}  // namespace tt
