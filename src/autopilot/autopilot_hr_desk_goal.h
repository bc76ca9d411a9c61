// AutopilotHRDeskGoal: the autopilot's goals at the HR desks. She walks to a
// desk while something there is affordable (hires before upgrades); once its
// panel is open she presses the cheapest row she can pay, closes the panel
// and walks on. The staff-upgrade desk stands in the atelier: while an
// upgrade is affordable and no hire waits she takes the stairs up, and once
// nothing there is affordable she takes them back down. Stateless factories;
// the goals live in an AutopilotBrain's list and run while it plans.
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class HRStaffPanel;
class HRUpgradePanel;

class AutopilotHRDeskGoal {
public:
    static constexpr const char* HIRE_NAME = "hire at the HR desk";
    static constexpr const char* UPGRADE_NAME = "upgrade at the HR desk";
    static constexpr const char* UP_NAME = "take the stairs to the upgrade desk";

    static AutopilotGoal MakeHire();
    static AutopilotGoal MakeUpgrade();
    static AutopilotGoal MakeGoUp();

    // The row choices, as she makes them with an open panel: the cheapest
    // row she can pay in full is bought; then the panel is closed. True when
    // something was bought.
    static bool BuyCheapestHire(HRStaffPanel& panel, int coins);
    static bool BuyCheapestUpgrade(HRUpgradePanel& panel, int coins);
};

}  // namespace tt
