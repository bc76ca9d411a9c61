/*
 * Fills the data block for the requested panel and opens it through PanelManager, returning false
 * both for an unknown name and for a panel that did not open.
 */
#include "app/tools/panel_preview.h"

#include "engine/log.h"
#include "expansion/staff_service.h"
#include "ui/hr_panel_data.h"
#include "ui/panel_manager.h"

namespace tt::app {

bool ShowPanelPreview(std::string_view which) {
    PanelManager* panels = PanelManager::Instance();
    if (which == "hire") {
        HRStaffPanelData data;
        // Without the service the id list stays empty and the panel is still asked to show.
        if (StaffService::IsAvailable())
            data.StaffIds = StaffService::Instance()->GetAllStaffIdsByStationType(StationType::Shop);
        return panels->Show(PopupType::HRBuyStaffPanel, &data) != nullptr;
    }
    if (which == "upgrade") {
        HRUpgradePanelData data;
        data.StationType = StationType::Atelier;
        return panels->Show(PopupType::HRUpgradeStaffPanel, &data) != nullptr;
    }
    Log::Error("--show-panel: no panel '{}' (hire or upgrade)", which);
    return false;
}

}  // namespace tt::app
