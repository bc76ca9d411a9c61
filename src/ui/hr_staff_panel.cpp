/*
 * Copies the payload into hrPanelData and builds the hire rows from that copy, so UpdatePanel can
 * rebuild the list after a purchase without the caller's data. Showing stores the close action and
 * freezes the joystick; hiding frees the joystick first and runs the action last.
 */
#include "ui/hr_staff_panel.h"

#include "engine/log.h"
#include "expansion/staff_service.h"
#include "ui/hire_personal_tab.h"

namespace tt {

TT_REGISTER_COMPONENT(HRStaffPanel)

void HRStaffPanel::Reflect(Reflector& r) {
    HRPanel::Reflect(r);
    r.Field("ExtraStaffButtons", extraStaffButtons);
    r.Field("HirePersonalTabParent", hirePersonalTabParent);
}

void HRStaffPanel::ShowPanel(PanelData* data) {
    if (auto* d = dynamic_cast<HRStaffPanelData*>(data)) {
        wrongPayload.Clear();
        hrPanelData.StaffIds = d->StaffIds;
        hrPanelData.ExtraStaffs = d->ExtraStaffs;
        TakeCloseAction(d->OnClose);
    } else {
        wrongPayload.Error("HRStaffPanel: shown without hire-panel data; the list is empty");
        hrPanelData = HRStaffPanelData{};
        TakeCloseAction(nullptr);
    }
    UpdatePanel();
    SetJoystickDraggable(false);
    ApplyScrollLock();
    HRPanel::ShowPanel(data);
}

void HRStaffPanel::UpdatePanel() {
    ApplyScrollLock();
    tabs.HideAll();
    StaffService* staff = StaffService::Instance();
    for (int id : hrPanelData.StaffIds) {
        const StaffData* data = staff->GetStaffData(id);
        if (!data) continue;  // logged by the service; the others still show
        if (HirePersonalTab* row = tabs.Get(hirePersonalTabParent.Get())) row->Load(*data);
    }
}

void HRStaffPanel::HidePanel() {
    SetJoystickDraggable(true);
    ClearClickHandlers(extraStaffButtons);
    HRPanel::HidePanel();
    tabs.HideAll();
    // Goes through the pool's full list, not just the rows on show, because a row reused with its
    // pending flag still set would ignore both buy buttons.
    for (const Ref<HirePersonalTab>& r : tabs.All())
        if (HirePersonalTab* row = r.Get()) row->ForgetPendingAd();
    RunCloseAction();
}

}  // namespace tt
