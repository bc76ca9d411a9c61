/*
 * Binds each goal factory to its priority in one table and feeds the table to a brain. Both public
 * functions run the same loop and differ only in whether entries outside the built-in round are
 * skipped.
 */
#include "autopilot/autopilot_goals_install.h"

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_tile_goal.h"
#include "autopilot/autopilot_collect_atm_goal.h"
#include "autopilot/autopilot_goals.h"
#include "autopilot/autopilot_staff_station_goal.h"
#include "autopilot/autopilot_tutorial_goal.h"
#include "autopilot/autopilot_vending_goal.h"

namespace tt {

namespace {

// One row of the table; make is a plain function pointer, so a factory must take no arguments.
struct GoalEntry {
    int priority;
    AutopilotGoal (*make)();
    // Part of the store's round every brain starts with.
    bool builtIn;
};

namespace P = AutopilotGoalPriority;

// Rows follow ascending priority for reading only: AddGoal gets the number with each goal, and the
// brain sorts by that.
const GoalEntry GOALS[] = {
    {P::Tutorial, AutopilotTutorialGoal::Make, false},
    {P::CollectMoney, AutopilotGoals::CollectMoney, true},
    {P::BuyTile, AutopilotBuyTileGoal::Make, false},
    {P::EmptyVending, AutopilotVendingGoal::Make, false},
    {P::HireStaff, AutopilotStaffStationGoal::MakeHire, false},
    {P::UpgradeStaff, AutopilotStaffStationGoal::MakeUpgrade, false},
    {P::CollectAtm, AutopilotCollectAtmGoal::Make, false},
    {P::ServeQueue, AutopilotGoals::ServeQueue, true},
    {P::FetchGoods, AutopilotGoals::FetchGoods, true},
    {P::StockGoods, AutopilotGoals::StockGoods, true},
    {P::RunMachine, AutopilotGoals::RunMachine, true},
    {P::WaitAtTill, AutopilotGoals::WaitAtTill, true},
};

// Calls each factory anew, so two brains never share a goal object.
void Install(AutopilotBrain& brain, bool builtInOnly) {
    for (const GoalEntry& entry : GOALS)
        if (entry.builtIn || !builtInOnly) brain.AddGoal(entry.make(), entry.priority);
}

}  // namespace

void InstallBuiltInAutopilotGoals(AutopilotBrain& brain) {
    Install(brain, true);
}

void InstallAutopilotGoals(AutopilotBrain& brain) {
    Install(brain, false);
}

}  // namespace tt
