#include "autopilot/autopilot_goals_install.h"

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_supply_goal.h"
#include "autopilot/autopilot_buy_tile_goal.h"
#include "autopilot/autopilot_climb_goal.h"
#include "autopilot/autopilot_collect_atm_goal.h"
#include "autopilot/autopilot_collect_money_goal.h"
#include "autopilot/autopilot_fetch_goods_goal.h"
#include "autopilot/autopilot_frenzy_goal.h"
#include "autopilot/autopilot_hr_desk_goal.h"
#include "autopilot/autopilot_run_machine_goal.h"
#include "autopilot/autopilot_serve_queue_goal.h"
#include "autopilot/autopilot_staff_station_goal.h"
#include "autopilot/autopilot_stock_goods_goal.h"
#include "autopilot/autopilot_tutorial_goal.h"
#include "autopilot/autopilot_vending_goal.h"
#include "autopilot/autopilot_wait_at_till_goal.h"
#include "autopilot/autopilot_watch_ad_goal.h"

namespace tt {

namespace {

struct GoalEntry {
    int priority;
    AutopilotGoal (*make)();
    // Part of the store's round every brain starts with.
    bool builtIn;
};

namespace P = AutopilotGoalPriority;

const GoalEntry GOALS[] = {
    {P::Tutorial, AutopilotTutorialGoal::Make, false},
    {P::AcceptFrenzy, AutopilotFrenzyGoal::Make, false},
    {P::CollectMoney, AutopilotCollectMoneyGoal::Make, true},
    {P::ClimbStairs, AutopilotClimbGoal::Make, false},
    {P::BuyTile, AutopilotBuyTileGoal::Make, false},
    {P::BuySupply, AutopilotBuySupplyGoal::Make, false},
    {P::EmptyVending, AutopilotVendingGoal::Make, false},
    {P::HireStaff, AutopilotStaffStationGoal::MakeHire, false},
    {P::HireAtDesk, AutopilotHRDeskGoal::MakeHire, false},
    {P::UpgradeStaff, AutopilotStaffStationGoal::MakeUpgrade, false},
    {P::UpgradeAtDesk, AutopilotHRDeskGoal::MakeUpgrade, false},
    {P::StairsToUpgrades, AutopilotHRDeskGoal::MakeGoUp, false},
    {P::CollectAtm, AutopilotCollectAtmGoal::Make, false},
    {P::ServeQueue, AutopilotServeQueueGoal::Make, true},
    {P::FetchGoods, AutopilotFetchGoodsGoal::Make, true},
    {P::StockGoods, AutopilotStockGoodsGoal::Make, true},
    {P::RunMachine, AutopilotRunMachineGoal::Make, true},
    {P::WatchAd, AutopilotWatchAdGoal::Make, false},
    {P::WaitAtTill, AutopilotWaitAtTillGoal::Make, true},
};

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
