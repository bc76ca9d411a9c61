// AutopilotStaffStationGoal: the autopilot's goals of growing the staff -
// walk to the hire station when she can pay the worker on offer in full and
// stand on its sign until the worker is hired; once every worker is hired,
// do the same at the upgrade stations. They also tell the fetching goals how
// many money bales the offers could take, so she picks up a ready stack of
// money. A stateless factory; the goals live in an AutopilotBrain's list.
#pragma once
#include "autopilot/autopilot_goal.h"

namespace tt {

class AutopilotBrain;

class AutopilotStaffStationGoal {
public:
    static constexpr const char* HIRE_NAME = "hire staff";
    static constexpr const char* UPGRADE_NAME = "upgrade staff";

    static AutopilotGoal MakeHire();
    static AutopilotGoal MakeUpgrade();
};

}  // namespace tt
