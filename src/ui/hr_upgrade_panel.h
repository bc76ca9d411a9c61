// HRUpgradePanel: the staff-upgrade panel the atelier's HR desk opens - one
// UpgradePersonelTab row per upgrade of the payload's area that can still be
// bought, from a pool of rows built from "Panels/HirePersonal/UpgradePersonalTab".
// It stays open after a purchase. The joystick cannot be dragged while it is
// up; during the tutorial the list does not scroll; the boost buttons count
// the free and owned workers of their kind when a timed boost ends. Hiding
// runs the payload's close action once. Built once by PanelManager from
// "Panels/HRUpgradePanel"; main thread.
#pragma once
#include <vector>

#include "engine/log_once.h"
#include "ui/hr_panel.h"
#include "ui/hr_panel_data.h"
#include "ui/staff_button_ui.h"
#include "ui/tab_pool.h"

namespace tt {

class UpgradePersonelTab;
class Transform;

class HRUpgradePanel : public HRPanel {
public:
    TT_COMPONENT(HRUpgradePanel)
    static constexpr const char* UPGRADE_PANEL_PREFAB_PATH = "Panels/HirePersonal/UpgradePersonalTab";

    void Reflect(Reflector& r) override;
    void Awake() override;
    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    void UpdatePanel();
    // A timed boost of that kind of worker ended: its buttons count again.
    void OnBoostEnded(CharacterType type);

    // The row showing that upgrade, if any.
    UpgradePersonelTab* TabOf(int upgradeId) const;

    // ---- authored ----
    Ref<Transform> upgradePersonalTabParent;
    std::vector<StaffButtonfUI> BuffButtons;

    const std::vector<Ref<UpgradePersonelTab>>& ShowingTabs() const { return tabs.Showing(); }
    const HRUpgradePanelData& Data() const { return hrPanelData; }

private:
    TabPool<UpgradePersonelTab> tabs{UPGRADE_PANEL_PREFAB_PATH};
    HRUpgradePanelData hrPanelData;
    LogOnce wrongPayload;
};

}  // namespace tt
