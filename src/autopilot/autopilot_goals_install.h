// Autopilot goal install: the one place that orders the autopilot's goals.
// Each goal has a priority (lower comes first); the brain keeps its list
// sorted by it, goals of equal priority in the order they were added. The
// brain installs the built-in round of the store itself (Awake); the
// autoplay installs every goal, the stations' errands included.
#pragma once

namespace tt {

class AutopilotBrain;

// The goal order, first to last.
namespace AutopilotGoalPriority {
// On a fresh game the tutorial's steps lead before everything else.
inline constexpr int Tutorial = 0;
inline constexpr int CollectMoney = 10;
// A tile she can afford comes before more errands...
inline constexpr int BuyTile = 20;
// ...a machine's pile is money too...
inline constexpr int EmptyVending = 30;
// ...the store grows first, then its staff.
inline constexpr int HireStaff = 40;
inline constexpr int UpgradeStaff = 50;
inline constexpr int CollectAtm = 60;
inline constexpr int ServeQueue = 70;
inline constexpr int FetchGoods = 80;
inline constexpr int StockGoods = 90;
inline constexpr int RunMachine = 100;
inline constexpr int WaitAtTill = 110;
}  // namespace AutopilotGoalPriority

// The store's round (collect money .. wait at the till); once per brain.
void InstallBuiltInAutopilotGoals(AutopilotBrain& brain);
// Every goal, each once, at its priority.
void InstallAutopilotGoals(AutopilotBrain& brain);

}  // namespace tt
