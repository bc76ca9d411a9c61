/*
 * Fills a hire row from staff data and turns its two buttons into purchases. Load caches the id,
 * lock and prices that later presses act on, so until it has run both buttons do nothing. Both
 * ways to buy end in BuyWithCost, the plain one at once and the advertised one through
 * HireAfterAd, which compares the offer again first. Those two are static and take a Ref, because
 * by then the row may be gone or showing another worker.
 */
#include "ui/hire_personal_tab.h"

#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/staff_service.h"
#include "ui/hr_staff_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(HirePersonalTab)

void HirePersonalTab::Reflect(Reflector& r) {
    r.Field("StaffNameText", staffNameText);
    r.Field("Image", image);
    r.Field("BuyWithoutADButton", buyWithoutADButton);
    r.Field("BuyWithADButton", buyWithADButton);
    r.Field("BuyWithAdCost", buyWithAdCost);
    r.Field("BuyWithAdNonCost", buyWithAdNonCost);
    r.Field("BuyWithoutADCostText", buyWithoutADCostText);
    r.Field("BuyWithADCostText", buyWithADCostText);
    // HRTab declares no Reflect of its own, so the inherited cover is registered here with the
    // row's fields.
    r.Field("RaycastBlock", raycastBlock);
}

void HirePersonalTab::Awake() {
    if (Button* b = buyWithoutADButton.Get())
        plainClick = b->OnClick.Subscribe(this, [this] { BuyWithoutAd(); });
    if (Button* b = buyWithADButton.Get()) adClick = b->OnClick.Subscribe(this, [this] { BuyWithAd(); });
}

void HirePersonalTab::OnDestroy() {
    // A zero handle means nothing was subscribed and is skipped; both are zeroed below, so a
    // second call does nothing.
    if (Button* b = buyWithoutADButton.Get(); b && plainClick) b->OnClick.Unsubscribe(plainClick);
    if (Button* b = buyWithADButton.Get(); b && adClick) b->OnClick.Unsubscribe(adClick);
    plainClick = adClick = 0;
}

HRStaffPanel* HirePersonalTab::Panel() {
    if (!hrStaffPanel) hrStaffPanel = GetComponentInParent<HRStaffPanel>();
    return hrStaffPanel.Get();
}

std::string HirePersonalTab::AdPlacement(const std::string& staffName) {
    std::string placement = AD_PLACEMENT_PREFIX;
    // Spaces become underscores: "Anna Lee" gives "RewardedAD_Unlock_Anna_Lee".
    for (char c : staffName) placement += c == ' ' ? '_' : c;
    return placement;
}

bool HirePersonalTab::Hired() const {
    return staffId >= 0 && StaffService::Instance()->IsHired(staffId);
}

void HirePersonalTab::Load(const StaffData& staff) {
    staffId = staff.Id;
    isLocked = StaffService::IsLockedByStation(staff);
    unlockWithoutADCost = staff.Cost.UnlockWithoutAd;
    unlockWithADCost = staff.Cost.UnlockWithAd;
    if (Text* t = staffNameText.Get()) t->SetText(staff.Name);
    if (Image* i = image.Get(); i && !staff.Sprite.empty()) i->SetSprite(staff.Sprite);
    if (Text* t = buyWithoutADCostText.Get())
        t->SetText(isLocked ? LOCKED_TEXT : PriceText(unlockWithoutADCost));
    if (Text* t = buyWithADCostText.Get()) t->SetText(isLocked ? LOCKED_TEXT : AdPriceText(unlockWithADCost));
    if (GameObject* o = buyWithAdCost.Get()) o->SetActive(unlockWithADCost > 0);
    if (GameObject* o = buyWithAdNonCost.Get()) o->SetActive(unlockWithADCost <= 0);
    TintByBalance(buyWithoutADButton.Get(), unlockWithoutADCost);
    TintByBalance(buyWithADButton.Get(), unlockWithADCost);
    // Set both ways on each load, since a pooled row may still carry the cover of the worker it
    // showed before.
    if (GameObject* block = raycastBlock.Get()) block->SetActive(isLocked || Hired());
}

bool HirePersonalTab::BuyWithoutAd() {
    // The cover swallows taps; a press from code meets the same rule.
    if (staffId < 0 || isLocked || Hired() || IsAdPending()) return false;
    if (ExchangeService::GetValue(CurrencyType::Coin, 0) < unlockWithoutADCost) {
        ShowNotEnoughMoney();
        return false;
    }
    return BuyWithCost(Ref<HirePersonalTab>(this), staffId, unlockWithoutADCost);
}

bool HirePersonalTab::BuyWithAd() {
    if (staffId < 0 || isLocked || Hired() || IsAdPending()) return false;
    if (ExchangeService::GetValue(CurrencyType::Coin, 0) < unlockWithADCost) {
        ShowNotEnoughMoney();
        return false;
    }
    const StaffData* staff = StaffService::Instance()->GetStaffData(staffId);
    if (!staff) return false;
    // The callback keeps its own id and price, because Load may give this row another worker while
    // the advertisement plays; the row itself is looked up again through the Ref on arrival.
    Ref<HirePersonalTab> self(this);
    const int id = staffId;
    const int price = unlockWithADCost;
    return RequestAd(AdPlacement(staff->Name), [self, id, price] { HireAfterAd(self, id, price); });
}

void HirePersonalTab::HireAfterAd(Ref<HirePersonalTab> row, int staffId, int price) {
    if (!StaffService::IsAvailable()) return;
    StaffService* service = StaffService::Instance();
    const StaffData* staff = service->GetStaffData(staffId);
    // Checked on arrival: hired meanwhile, its machine gone, or re-priced - nothing is bought.
    if (!staff || !service->IsHireable(*staff) || staff->Cost.UnlockWithAd != price) {
        Log::Info(
            "HirePersonalTab: the advertisement for staff {} came back after the offer changed; nothing "
            "hired",
            staffId);
        return;
    }
    BuyWithCost(row, staffId, price);
}

bool HirePersonalTab::BuyWithCost(Ref<HirePersonalTab> row, int staffId, int cost) {
    HirePersonalTab* tab = row.Get();
    // The row acts for this worker only while it still shows that worker.
    if (tab && tab->staffId != staffId) tab = nullptr;
    // Covered before the hire so that the row takes no further taps. With the panel visible, the
    // refresh below reloads the row, and Load lifts the cover again if the worker is still unhired
    // and unlocked.
    if (tab)
        if (GameObject* block = tab->raycastBlock.Get()) block->SetActive(true);
    const bool hired = StaffService::Instance()->HireStaff(staffId, cost);
    HRStaffPanel* panel = tab ? tab->Panel() : nullptr;
    // Without a row still tied to this worker the panel is looked up by popup type, so an open
    // list is refreshed after a late advertisement too.
    if (!panel && PanelManager::IsAvailable())
        panel = dynamic_cast<HRStaffPanel*>(PanelManager::Instance()->GetPopup(PopupType::HRBuyStaffPanel));
    if (panel && panel->IsVisable) panel->UpdatePanel();
    if (!hired) {
        ShowNotEnoughMoney();
        return false;
    }
    if (PanelManager::IsAvailable()) PanelManager::Instance()->Hide(PopupType::HRBuyStaffPanel);
    return true;
}

}  // namespace tt
