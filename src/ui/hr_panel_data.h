// HRStaffPanelData and HRUpgradePanelData: what an HR desk hands to the hire
// panel (the staff ids to list, in order) and to the staff-upgrade panel (the
// area whose upgrades it lists), each with the desk's extra-staff or boost
// offers (carried only) and the close action the panel runs once when it
// hides. Owned by the caller of PanelManager::Show for that call.
#pragma once
#include <vector>

#include "core/station_types.h"
#include "engine/function.h"
#include "expansion/staff_buffs.h"
#include "ui/panel_data.h"

namespace tt {

class HRStaffPanelData : public PanelData {
public:
    std::vector<int> StaffIds;
    std::vector<ExtraStaff> ExtraStaffs;
    Action OnClose;
};

class HRUpgradePanelData : public PanelData {
public:
    tt::StationType StationType = tt::StationType::None;
    std::vector<StaffBuff> StaffBuffs;
    Action OnClose;
};

}  // namespace tt
