// HRStaffPanel: the hire panel the shop's HR desk opens - one HirePersonalTab
// row per staff id of the payload, in order, from a pool of rows built from
// "Panels/HirePersonal/HirePersonalTab" and reused between showings. While it
// is up the joystick cannot be dragged; during the tutorial the list does not
// scroll. Hiding runs the payload's close action once. Built once by
// PanelManager from "Panels/HRStaffPanel" and kept for the run; main thread.
#pragma once
#include <vector>

#include "engine/log_once.h"
#include "ui/hr_panel.h"
#include "ui/hr_panel_data.h"
#include "ui/staff_button_ui.h"
#include "ui/tab_pool.h"

namespace tt {

class HirePersonalTab;
class Transform;

class HRStaffPanel : public HRPanel {
public:
    TT_COMPONENT(HRStaffPanel)
    static constexpr const char* HR_PANEL_PREFAB_PATH = "Panels/HirePersonal/HirePersonalTab";

    void Reflect(Reflector& r) override;
    // A payload of another kind (or none) shows an empty list, logged once, with no close action.
    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    // Re-reads every row from the staff service (also after a purchase).
    void UpdatePanel();

    // ---- authored ----
    std::vector<StaffButtonfUI> extraStaffButtons;
    Ref<Transform> hirePersonalTabParent;

    const std::vector<Ref<HirePersonalTab>>& ShowingTabs() const { return tabs.Showing(); }
    const HRStaffPanelData& Data() const { return hrPanelData; }

private:
    TabPool<HirePersonalTab> tabs{HR_PANEL_PREFAB_PATH};
    HRStaffPanelData hrPanelData;
    LogOnce wrongPayload;
};

}  // namespace tt
