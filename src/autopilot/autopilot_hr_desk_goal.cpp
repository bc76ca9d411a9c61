/*
 * Makes the goals that lead her to the HR desks, and does the buying once a desk panel is open.
 * The Wants checks only choose where she walks; the purchase happens in the BeforePlan hook of the
 * hire goal, which handles the hire panel and then the upgrade panel. The upgrade goal sets no
 * hook of its own, so it relies on the hire goal being in the same list. Hires go first: the
 * upgrade desk and the stairs both hold back while an affordable hire waits.
 */
#include "autopilot/autopilot_hr_desk_goal.h"

#include "autopilot/autopilot_brain.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "expansion/staff_service.h"
#include "interactables/ik_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/stairs_interactable.h"
#include "ui/hire_personal_tab.h"
#include "ui/hr_staff_panel.h"
#include "ui/hr_upgrade_panel.h"
#include "ui/panel_manager.h"
#include "ui/upgrade_personel_tab.h"

namespace tt {

namespace {

int Coins() {
    return ExchangeService::GetValue(CurrencyType::Coin, 0);
}

// A hire she could pay now at a shop desk (on this floor or not).
bool HireWaiting() {
    if (!StaffService::IsAvailable()) return false;
    const int cheapest = StaffService::Instance()->CheapestHireablePrice(StationType::Shop);
    // A negative price counts as no hire on offer; a price equal to her coins is enough.
    return cheapest >= 0 && cheapest <= Coins();
}

bool UpgradeWaiting() {
    const int cheapest = UpgradeManager::Instance()->CheapestUpgradePrice(StationType::Atelier);
    return cheapest >= 0 && cheapest < Coins();
}

// Gives null unless the station is an HR table of the asked type with its panel closed. Once the
// panel is open the desk stops being a target and DriveOpenPanels takes over.
IKInteractable* Desk(Interactable& station, StationType type) {
    if (station.interactableType() != InteractableType::HRTable) return nullptr;
    auto* desk = dynamic_cast<IKInteractable*>(&station);
    return desk && desk->StationType() == type && !desk->IsPanelOpen() ? desk : nullptr;
}

// An upgrade desk on this floor that she can use.
bool FloorHasUpgradeDesk() {
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
        if (station && station->IsAvailable() && station->interactableType() == InteractableType::HRTable)
            if (auto* desk = dynamic_cast<IKInteractable*>(station);
                desk && desk->StationType() == desk->upgradeStation)
                return true;
    return false;
}

// Stairs going up (+1) or down (-1) from the active level.
bool Leads(Interactable& station, int direction) {
    if (station.interactableType() != InteractableType::Stairs) return false;
    auto* stairs = dynamic_cast<StairsInteractable*>(&station);
    if (!stairs) return false;
    LevelManager* levels = LevelManager::Instance();
    const int here = levels->GetActiveLevelOrder();
    const int there = levels->GetOrderByLevelId(stairs->GoingLevel);
    // A negative order means the target level was not found, so those stairs lead nowhere. With
    // here 0 and there 1, +1 gives true and -1 false; equal orders give false both ways.
    return there >= 0 && (direction > 0 ? there > here : there < here);
}

// Null covers both a panel that is not showing and a popup of another class, so callers need just
// one test.
template <class Panel>
Panel* OpenPanel(PopupType type) {
    PanelManager* panels = PanelManager::Instance();
    if (!panels->IsPanelShowed(type, true)) return nullptr;
    return dynamic_cast<Panel*>(panels->GetPopup(type));
}

void DriveOpenPanels(AutopilotBrain&) {
    if (!PanelManager::IsAvailable()) return;
    PanelManager* panels = PanelManager::Instance();
    if (HRStaffPanel* hire = OpenPanel<HRStaffPanel>(PopupType::HRBuyStaffPanel)) {
        // A hire closes the panel itself; with nothing to buy she closes it.
        if (!AutopilotHRDeskGoal::BuyCheapestHire(*hire, Coins())) panels->Hide(PopupType::HRBuyStaffPanel);
    }
    if (HRUpgradePanel* upgrade = OpenPanel<HRUpgradePanel>(PopupType::HRUpgradeStaffPanel)) {
        // The result is ignored because the panel closes either way: at most one upgrade is bought
        // per opening.
        AutopilotHRDeskGoal::BuyCheapestUpgrade(*upgrade, Coins());
        panels->Hide(PopupType::HRUpgradeStaffPanel);
    }
}

}  // namespace

// Skips locked rows, workers already hired and prices above her coins, then keeps the lowest. With
// 500 coins and rows at 300, 200, 200 and 900, the first 200 wins, since a tie does not replace
// it. False means no row qualified or the purchase itself failed.
bool AutopilotHRDeskGoal::BuyCheapestHire(HRStaffPanel& panel, int coins) {
    HirePersonalTab* best = nullptr;
    StaffService* staff = StaffService::Instance();
    for (const Ref<HirePersonalTab>& r : panel.ShowingTabs()) {
        HirePersonalTab* row = r.Get();
        if (!row || row->IsLocked() || staff->IsHired(row->StaffId())) continue;
        if (row->UnlockWithoutADCost() > coins) continue;
        if (!best || row->UnlockWithoutADCost() < best->UnlockWithoutADCost()) best = row;
    }
    return best && best->BuyWithoutAd();
}

bool AutopilotHRDeskGoal::BuyCheapestUpgrade(HRUpgradePanel& panel, int coins) {
    UpgradePersonelTab* best = nullptr;
    for (const Ref<UpgradePersonelTab>& r : panel.ShowingTabs()) {
        UpgradePersonelTab* row = r.Get();
        // Hidden rows and rows with a negative upgrade id are not candidates.
        if (!row || !row->gameObject()->activeSelf() || row->UpgradeId() < 0) continue;
        if (row->UpgradeWithoutAdPrice() > coins) continue;
        if (!best || row->UpgradeWithoutAdPrice() < best->UpgradeWithoutAdPrice()) best = row;
    }
    return best && best->UpgradeWithoutAd();
}

AutopilotGoal AutopilotHRDeskGoal::MakeHire() {
    AutopilotGoal goal;
    goal.Name = HIRE_NAME;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        IKInteractable* desk = Desk(station, StationType::Shop);
        return desk && desk->IsHireAffordable(Coins());
    };
    // Whatever desk panel is open, she deals with it at the next plan.
    goal.BeforePlan = DriveOpenPanels;
    // The desk keeps her loaded while it ignores her after a showing: she walks on.
    goal.StayWhileBusy = false;
    return goal;
}

AutopilotGoal AutopilotHRDeskGoal::MakeUpgrade() {
    AutopilotGoal goal;
    goal.Name = UPGRADE_NAME;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        IKInteractable* desk = Desk(station, StationType::Atelier);
        return desk && !HireWaiting() && desk->IsUpgradeAffordable(Coins());
    };
    goal.StayWhileBusy = false;
    return goal;
}

AutopilotGoal AutopilotHRDeskGoal::MakeGoUp() {
    AutopilotGoal goal;
    goal.Name = UP_NAME;
    goal.TakesStairs = true;
    goal.Wants = [](AutopilotBrain&, Interactable& station) {
        // The stairs test comes first, so the station scan and the price queries run only for
        // stairs that lead up.
        return Leads(station, +1) && !FloorHasUpgradeDesk() && !HireWaiting() && UpgradeWaiting();
    };
    return goal;
}

}  // namespace tt
