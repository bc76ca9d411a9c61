// AutopilotGoals: the autopilot's built-in goal checks, in the order a
// player attends to them - collect money from a pile that has bales, serve
// the till while customers queue there and no cashier is hired, fetch
// goods her hands can take (only what some station will accept), stock a
// station that accepts what she carries, run a machine that has work, and
// otherwise wait at the till. Stateless factories; the goals they make live
// in an AutopilotBrain's list and run while it plans (fixed step).
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotGoals {
public:
    // A full shelf counts as this much farther, and a full source as this much
    // nearer: of two a few steps apart, the emptier shelf is stocked first and
    // the fuller source emptied first.
    static constexpr float FULL_EXTRA_METERS = 8.0f;

    static AutopilotGoal CollectMoney();
    static AutopilotGoal ServeQueue();
    static AutopilotGoal FetchGoods();
    static AutopilotGoal StockGoods();
    static AutopilotGoal RunMachine();
    static AutopilotGoal WaitAtTill();
};

}  // namespace tt
