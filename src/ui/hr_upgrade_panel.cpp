/*
 * Lists the upgrades of one station type and keeps the boost buttons' counts current. ShowPanel
 * copies the payload, then UpdatePanel rebuilds the rows from that copy and the prices
 * UpgradeManager returns. Hiding frees the joystick, announces the hide and runs the close action
 * last. Boost endings arrive separately, through the event subscribed in Awake.
 */
#include "ui/hr_upgrade_panel.h"

#include <fmt/format.h>

#include "core/event_service.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "expansion/staff_service.h"
#include "ui/panel_manager.h"
#include "ui/upgrade_personel_tab.h"

namespace tt {

TT_REGISTER_COMPONENT(HRUpgradePanel)

void HRUpgradePanel::Reflect(Reflector& r) {
    HRPanel::Reflect(r);
    r.Field("UpgradePersonalTabParent", upgradePersonalTabParent);
    r.Field("BuffButtons", BuffButtons);
}

void HRUpgradePanel::Awake() {
    HRPanel::Awake();
    EventService::Instance()->OnDeletedStaffBuff.Subscribe(this,
                                                           [this](CharacterType t) { OnBoostEnded(t); });
}

void HRUpgradePanel::ShowPanel(PanelData* data) {
    if (auto* d = dynamic_cast<HRUpgradePanelData*>(data)) {
        wrongPayload.Clear();
        hrPanelData.StationType = d->StationType;
        hrPanelData.StaffBuffs = d->StaffBuffs;
        TakeCloseAction(d->OnClose);
    } else {
        wrongPayload.Error("HRUpgradePanel: shown without upgrade-panel data; the list is empty");
        hrPanelData = HRUpgradePanelData{};
        TakeCloseAction(nullptr);
    }
    ClearClickHandlers(BuffButtons);
    UpdatePanel();
    SetJoystickDraggable(false);
    HRPanel::ShowPanel(data);
}

void HRUpgradePanel::UpdatePanel() {
    ApplyScrollLock();
    tabs.HideAll();
    // None is the default station type, which a wrong payload leaves behind; the old rows are
    // already hidden, so the list stays empty.
    if (hrPanelData.StationType == StationType::None) return;
    for (const auto& [item, prices] :
         UpgradeManager::Instance()->GetUpgradePricesByStationType(hrPanelData.StationType))
        if (UpgradePersonelTab* row = tabs.Get(upgradePersonalTabParent.Get())) row->Load(*item, prices);
}

// Matches on the id the row was loaded with and skips a row whose object is switched off. The
// result holds until the next UpdatePanel, which hides the rows and may load them with other
// upgrades.
UpgradePersonelTab* HRUpgradePanel::TabOf(int upgradeId) const {
    for (const Ref<UpgradePersonelTab>& r : tabs.Showing())
        if (UpgradePersonelTab* row = r.Get();
            row && row->gameObject()->activeSelf() && row->UpgradeId() == upgradeId)
            return row;
    return nullptr;
}

void HRUpgradePanel::HidePanel() {
    SetJoystickDraggable(true);
    PanelManager::Instance()->OnPanelHidden.Invoke(PopupType::HRUpgradeStaffPanel);
    HRPanel::HidePanel();
    tabs.HideAll();
    // Rows are reused, and one that still counted an advertisement as pending would turn down its
    // next request.
    for (const Ref<UpgradePersonelTab>& r : tabs.All())
        if (UpgradePersonelTab* row = r.Get()) row->ForgetPendingAd();
    RunCloseAction();
}

void HRUpgradePanel::OnBoostEnded(CharacterType type) {
    const int owned = StaffService::IsAvailable()
                          ? StaffService::Instance()->GetOwnedStaffCountByCharacterType(type, false)
                          : 0;
    // The text reads free over owned: 5 owned with 2 still boosted gives "3/5". The loop does not
    // stop at the first match, so buttons sharing a type all change.
    const int boosted = UpgradeManager::Instance()->GetBoostedStaffCountWCharacterType(type);
    for (StaffButtonfUI& b : BuffButtons) {
        if (b.CharacterType != type) continue;
        if (GameObject* block = b.staffRaycastBlock.Get()) block->SetActive(false);
        if (Text* count = b.boostCount.Get()) count->SetText(fmt::format("{}/{}", owned - boosted, owned));
    }
}

}  // namespace tt
