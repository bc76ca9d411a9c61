/*
 * Shows one staff upgrade with its two prices and carries out both kinds of purchase. Load stores
 * the id and prices that the button handlers later use. The plain button goes straight to
 * UpgradeWithPrice; the other asks for an advertisement first and gets there through
 * UpgradeAfterAd, which checks the offer again. These last two are static and take a Ref to the
 * row, so a purchase can finish even when the row no longer exists. After buying, the panel is
 * updated and the upgrade's row is looked up again by id.
 */
#include "ui/upgrade_personel_tab.h"

#include <fmt/format.h>

#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/hr_upgrade_panel.h"
#include "ui/panel_manager.h"
#include "ui/upgrade_gradient.h"

namespace tt {

TT_REGISTER_COMPONENT(UpgradePersonelTab)

void UpgradePersonelTab::Reflect(Reflector& r) {
    r.Field("UpgradeNameText", upgradeNameText);
    r.Field("UpgradeLevelText", upgradeLevelText);
    r.Field("PersonelImage", personelImage);
    r.Field("UpgradeIconImage", upgradeIconImage);
    r.Field("UpgradeWithoutAdButton", upgradeWithoutAdButton);
    r.Field("UpgradeWithAdButton", upgradeWithAdButton);
    r.Field("UpgradeWithAdCost", upgradeWithAdCost);
    r.Field("UpgradeWithAdNonCost", upgradeWithAdNonCost);
    r.Field("UpgradeWithoutAdCostText", upgradeWithoutAdCostText);
    r.Field("UpgradeWithAdCostText", upgradeWithAdCostText);
    r.Field("RaycastBlock", raycastBlock);
    r.Field("UpgradeGradient", upgradeGradient);
}

void UpgradePersonelTab::Awake() {
    if (Button* b = upgradeWithoutAdButton.Get())
        plainClick = b->OnClick.Subscribe(this, [this] { UpgradeWithoutAd(); });
    if (Button* b = upgradeWithAdButton.Get())
        adClick = b->OnClick.Subscribe(this, [this] { UpgradeWithAd(); });
}

void UpgradePersonelTab::OnDestroy() {
    if (Button* b = upgradeWithoutAdButton.Get(); b && plainClick) b->OnClick.Unsubscribe(plainClick);
    if (Button* b = upgradeWithAdButton.Get(); b && adClick) b->OnClick.Unsubscribe(adClick);
    plainClick = adClick = 0;
}

// Switches the shine off with the row, so that a pooled row does not come back with it lit.
void UpgradePersonelTab::OnDisable() {
    HRTab::OnDisable();
    UpgradeGradient::Switch(upgradeGradient.Get(), false);
}

bool UpgradePersonelTab::GradientShown() const {
    GameObject* shine = upgradeGradient.Get();
    return shine && shine->activeSelf();
}

// Searches the parents on first use and keeps the result; if the kept Ref has become null, the
// search runs again.
HRUpgradePanel* UpgradePersonelTab::Panel() {
    if (!hrUpgradePanel) hrUpgradePanel = GetComponentInParent<HRUpgradePanel>();
    return hrUpgradePanel.Get();
}

// Drops '+' and '%' and turns each space into '_', so "Speed +10%" gives "RewardedAd_Speed_10".
std::string UpgradePersonelTab::AdPlacement(const std::string& upgradeName) {
    std::string placement = AD_PLACEMENT_PREFIX;
    for (char c : upgradeName) {
        if (c == '+' || c == '%') continue;
        placement += c == ' ' ? '_' : c;
    }
    return placement;
}

void UpgradePersonelTab::Load(const UpgradeItem& item, const UpgradePrices& prices) {
    if (!UpgradeManager::Instance()->CheckCanUpgrade(item)) {
        // With -1 both purchase methods return false at their first check, so a row without an
        // offer cannot buy the upgrade it showed before.
        upgradeId = -1;
        gameObject()->SetActive(false);
        return;
    }
    upgradeId = item.Id;
    upgradeWithoutAdPrice = prices.PricesWitoutAd;
    upgradeWithAdPrice = prices.PricesWithAd;
    if (Text* t = upgradeNameText.Get()) t->SetText(item.Name);
    if (Text* t = upgradeLevelText.Get())
        t->SetText(fmt::format("Level {}", UpgradeManager::Instance()->GetUpgradeLevel(item.Id)));
    if (Image* i = personelImage.Get(); i && !item.PersonelSprite.empty()) i->SetSprite(item.PersonelSprite);
    if (Image* i = upgradeIconImage.Get(); i && !item.UpgradeIconSprite.empty())
        i->SetSprite(item.UpgradeIconSprite);
    if (Text* t = upgradeWithoutAdCostText.Get()) t->SetText(PriceText(upgradeWithoutAdPrice));
    if (Text* t = upgradeWithAdCostText.Get()) t->SetText(AdPriceText(upgradeWithAdPrice));
    // Exactly one of these two objects is switched on: a price of 25 shows the first, a price of 0
    // the second.
    if (GameObject* o = upgradeWithAdCost.Get()) o->SetActive(upgradeWithAdPrice > 0);
    if (GameObject* o = upgradeWithAdNonCost.Get()) o->SetActive(upgradeWithAdPrice <= 0);
    TintByBalance(upgradeWithoutAdButton.Get(), upgradeWithoutAdPrice);
    TintByBalance(upgradeWithAdButton.Get(), upgradeWithAdPrice);
}

bool UpgradePersonelTab::UpgradeWithoutAd() {
    // A waiting advertisement blocks both buttons of the row, so a second purchase cannot start
    // from it meanwhile.
    if (upgradeId < 0 || IsAdPending()) return false;
    // A balance equal to the price is enough: 100 coins pay for a price of 100, 99 bring the
    // warning.
    if (ExchangeService::GetValue(CurrencyType::Coin, 0) < upgradeWithoutAdPrice) {
        ShowNotEnoughMoney();
        return false;
    }
    return UpgradeWithPrice(Ref<UpgradePersonelTab>(this), upgradeId, upgradeWithoutAdPrice);
}

bool UpgradePersonelTab::UpgradeWithAd() {
    if (upgradeId < 0 || IsAdPending()) return false;
    if (ExchangeService::GetValue(CurrencyType::Coin, 0) < upgradeWithAdPrice) {
        ShowNotEnoughMoney();
        return false;
    }
    const UpgradeItem* item = UpgradeManager::Instance()->GetUpgradeItemById(upgradeId);
    if (!item) return false;
    Ref<UpgradePersonelTab> self(this);
    // Id and price are copied into the callback because the row may be loaded with another upgrade
    // before the advertisement ends. The purchase then still concerns the offer that was pressed.
    const int id = upgradeId;
    const int price = upgradeWithAdPrice;
    return RequestAd(AdPlacement(item->Name), [self, id, price] { UpgradeAfterAd(self, id, price); });
}

void UpgradePersonelTab::UpgradeAfterAd(Ref<UpgradePersonelTab> row, int upgradeId, int price) {
    // The callback can arrive late, when the manager may no longer be available; nothing is bought
    // then.
    if (!UpgradeManager::IsAvailable()) return;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeItem* item = upgrades->GetUpgradeItemById(upgradeId);
    // Checked on arrival: bought meanwhile to its end, or its next level costs something else now.
    if (!item || !upgrades->CheckCanUpgrade(*item) || upgrades->GetPrice(*item).PricesWithAd != price) {
        Log::Info(
            "UpgradePersonelTab: the advertisement for upgrade {} came back after the offer changed; nothing "
            "bought",
            upgradeId);
        return;
    }
    UpgradeWithPrice(row, upgradeId, price);
}

// Buys first and updates the screen afterwards. The panel is found through the row or, when the
// row is gone or has no such parent, through PanelManager; finding none does not undo the
// purchase.
bool UpgradePersonelTab::UpgradeWithPrice(Ref<UpgradePersonelTab> row, int upgradeId, int price) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const bool bought = upgrades->Upgrade(upgradeId, price);
    UpgradePersonelTab* tab = row.Get();
    HRUpgradePanel* panel = tab ? tab->Panel() : nullptr;
    if (!panel && PanelManager::IsAvailable())
        panel =
            dynamic_cast<HRUpgradePanel*>(PanelManager::Instance()->GetPopup(PopupType::HRUpgradeStaffPanel));
    if (!bought) {
        ShowNotEnoughMoney();
        return false;
    }
    // The level is already bought here, so a missing or hidden panel still counts as success and
    // only the redraw is skipped.
    if (!panel || !panel->IsVisable) return true;
    panel->UpdatePanel();
    // The rows were dealt out again: the shine goes on whichever row now shows this upgrade.
    const UpgradeItem* item = upgrades->GetUpgradeItemById(upgradeId);
    UpgradePersonelTab* shown = panel->TabOf(upgradeId);
    if (!item || !shown) return true;
    // That was the last level: the row is taken off the list and gets neither shine nor a new
    // price.
    if (!upgrades->CheckCanUpgrade(*item)) {
        shown->gameObject()->SetActive(false);
        return true;
    }
    UpgradeGradient::Switch(shown->upgradeGradient.Get(), true);
    // The price is read again after the purchase, so the row offers the level that follows the one
    // just bought.
    shown->Load(*item, upgrades->GetPrice(*item));
    return true;
}

}  // namespace tt
