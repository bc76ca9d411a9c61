// The hire panel and the staff-upgrade panel on the real content: rows with
// their texts, covers and prices; purchases through the money path (a hire
// closes the panel, an upgrade lights its row and keeps it open, a refused
// one warns and changes nothing); a payload of another kind shows an empty
// list and runs no close action; an advertisement that comes back after the
// rows were dealt out again buys the offer it was asked for, only if that
// offer still stands at its price; a row ignores presses while its ad waits;
// a bought level sweeps the row's shine once across its price button.
#include <gtest/gtest.h>

#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "expansion/staff_service.h"
#include "interactables/hr_desk_fixture.h"
#include "ui/hire_personal_tab.h"
#include "ui/hr_staff_panel.h"
#include "ui/hr_upgrade_panel.h"
#include "ui/upgrade_gradient.h"
#include "ui/upgrade_personel_tab.h"

namespace tt::test {
namespace {

class HRPanelsTest : public HRDeskTest {
protected:
    HRStaffPanel* OpenHirePanel() {
        IKInteractable* desk = HireDesk();
        EXPECT_NE(desk, nullptr);
        if (!desk) return nullptr;
        StandAtDesk(desk);
        Seconds(0.5f);
        return Shown<HRStaffPanel>(PopupType::HRBuyStaffPanel);
    }
    HRUpgradePanel* ShowUpgradePanel() {
        HRUpgradePanelData data;
        data.StationType = StationType::Atelier;
        data.OnClose = [this] { ++closes; };
        return dynamic_cast<HRUpgradePanel*>(
            PanelManager::Instance()->Show(PopupType::HRUpgradeStaffPanel, &data));
    }
    static HirePersonalTab* Row(HRStaffPanel* panel, int staffId) {
        for (const Ref<HirePersonalTab>& r : panel->ShowingTabs())
            if (r && r->StaffId() == staffId) return r.Get();
        return nullptr;
    }
    static bool Covered(Component* row) {
        GameObject* block = static_cast<HRTab*>(row)->raycastBlock.Get();
        return block && block->activeSelf();
    }
    int closes = 0;
};

TEST_F(HRPanelsTest, HireRowsShowPricesCoverTheHiredAndTheLockedTailorAndAHireClosesThePanel) {
    ASSERT_NE(BootFloor(1000, "2,3,4", "102"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ShowingTabs().size(), 4u) << "every shop-floor worker, the tailor too";
    struct Case {
        int id;
        const char* name;
        const char* plain;
        const char* ad;
        bool covered;
    } cases[] = {
        {MIA, "Mia", "$300", "$150", false},
        {LEO, "Leo", "$400", "$200", true},  // hired already
        {ADA, "Ada", "$600", "$300", false},
        {NOOR, "Noor", "LOCKED", "LOCKED", true},  // her sewing machine is on tile 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HirePersonalTab* row = Row(panel, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->staffNameText->text(), c.name);
        EXPECT_EQ(row->buyWithoutADCostText->text(), c.plain);
        EXPECT_EQ(row->buyWithADCostText->text(), c.ad);
        EXPECT_EQ(Covered(row), c.covered);
        EXPECT_TRUE(row->buyWithAdCost->activeSelf());
        EXPECT_FALSE(row->buyWithAdNonCost->activeSelf());
    }
    EXPECT_FALSE(Row(panel, NOOR)->BuyWithoutAd()) << "a locked row sells nothing";
    EXPECT_FALSE(StaffService::Instance()->IsHired(NOOR));

    const int before = Coins();
    ASSERT_TRUE(Row(panel, MIA)->BuyWithoutAd());
    EXPECT_TRUE(StaffService::Instance()->IsHired(MIA));
    EXPECT_EQ(before - Coins(), 300);
    EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::HRBuyStaffPanel, true))
        << "one hire closes the panel";
}

TEST_F(HRPanelsTest, AHireSheCannotPayWarnsAndKeepsThePanelOpen) {
    ASSERT_NE(BootFloor(250, "2,3,4"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    HirePersonalTab* mia = Row(panel, MIA);
    ASSERT_NE(mia, nullptr);
    EXPECT_FALSE(mia->BuyWithoutAd());
    EXPECT_FALSE(StaffService::Instance()->IsHired(MIA));
    EXPECT_EQ(Coins(), 250);
    EXPECT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    // The ad price (150) she can cover: the advertisement is asked for with the worker's name.
    ASSERT_TRUE(mia->BuyWithAd());
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].placement, "RewardedAD_Unlock_Mia");
    EXPECT_EQ(UpgradePersonelTab::AdPlacement("Speed +10%"), "RewardedAd_Speed_10");
}

TEST_F(HRPanelsTest, ALateAdBuysTheWorkerItWasAskedForAtItsPriceOnlyIfStillForHire) {
    ASSERT_NE(BootFloor(1000, "2,3,4"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    HirePersonalTab* first = panel->ShowingTabs()[0].Get();
    ASSERT_EQ(first->StaffId(), MIA);
    ASSERT_TRUE(first->BuyWithAd());
    EXPECT_FALSE(first->BuyWithAd()) << "presses wait while its ad is pending";
    EXPECT_FALSE(first->BuyWithoutAd());
    panel->UpdatePanel();
    EXPECT_FALSE(first->BuyWithAd()) << "a refresh of the rows does not end the wait";
    EXPECT_EQ(ads.requests.size(), 1u);

    // The rows are dealt out again: the same row now shows Ada.
    HRStaffPanelData other;
    other.StaffIds = {ADA, LEO};
    PanelManager::Instance()->Show(PopupType::HRBuyStaffPanel, &other);
    ASSERT_EQ(first->StaffId(), ADA);
    const int before = Coins();
    ads.requests[0].success();
    EXPECT_TRUE(StaffService::Instance()->IsHired(MIA)) << "the worker the ad was for";
    EXPECT_FALSE(StaffService::Instance()->IsHired(ADA));
    EXPECT_EQ(before - Coins(), 150) << "at the ad price asked";
    ads.requests[0].success();
    EXPECT_EQ(before - Coins(), 150) << "a second answer changes nothing";

    // Hired meanwhile: the late answer buys nothing. (Closing the panel ends every wait.)
    PanelManager::Instance()->Hide(PopupType::HRBuyStaffPanel);
    PanelManager::Instance()->Show(PopupType::HRBuyStaffPanel, &other);
    HirePersonalTab* ada = Row(panel, ADA);
    ASSERT_NE(ada, nullptr);
    ASSERT_TRUE(ada->BuyWithAd());
    ASSERT_TRUE(StaffService::Instance()->HireStaff(ADA, 600));
    const int after = Coins();
    ads.requests.back().success();
    EXPECT_EQ(Coins(), after);
}

TEST_F(HRPanelsTest, AWrongPayloadShowsAnEmptyListAndRunsNoCloseAction) {
    ASSERT_NE(BootFloor(1000, "2,3,4"), nullptr);
    PanelData plain;
    auto* hire =
        dynamic_cast<HRStaffPanel*>(PanelManager::Instance()->Show(PopupType::HRBuyStaffPanel, &plain));
    ASSERT_NE(hire, nullptr);
    EXPECT_TRUE(hire->ShowingTabs().empty());
    PanelManager::Instance()->Hide(PopupType::HRBuyStaffPanel);
    auto* upgrade = dynamic_cast<HRUpgradePanel*>(
        PanelManager::Instance()->Show(PopupType::HRUpgradeStaffPanel, nullptr));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->ShowingTabs().empty());
    PanelManager::Instance()->Hide(PopupType::HRUpgradeStaffPanel);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "HRStaffPanel: shown without hire-panel data"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "HRUpgradePanel: shown without upgrade-panel data"));
}

TEST_F(HRPanelsTest, UpgradeRowsBuyLevelByLevelLightTheirShineAndGoAtTheLastLevel) {
    ASSERT_NE(BootFloor(3000, "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ShowingTabs().size(), 8u)
        << "every staff upgrade is sold at the atelier's desk, the tailors' two included";
    UpgradePersonelTab* speed = panel->TabOf(1);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->upgradeNameText->text(), "Staff Speed");
    EXPECT_EQ(speed->upgradeLevelText->text(), "Level 1");
    EXPECT_EQ(speed->upgradeWithoutAdCostText->text(), "$60");
    EXPECT_EQ(speed->upgradeWithAdCostText->text(), "$30");
    EXPECT_FALSE(speed->GradientShown());

    const int prices[] = {60, 100, 150, 250, 390};
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        UpgradePersonelTab* row = panel->TabOf(1);
        ASSERT_NE(row, nullptr);
        const int before = Coins();
        ASSERT_TRUE(row->UpgradeWithoutAd());
        EXPECT_EQ(before - Coins(), prices[level]);
        EXPECT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::HRUpgradeStaffPanel, true));
        if (level < 4) {
            UpgradePersonelTab* again = panel->TabOf(1);
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(again->GradientShown());
            EXPECT_EQ(again->upgradeLevelText->text(), fmt::format("Level {}", level + 2));
            EXPECT_EQ(again->upgradeWithoutAdCostText->text(), fmt::format("${}", prices[level + 1]));
        }
    }
    EXPECT_EQ(panel->TabOf(1), nullptr) << "its last level removes the row";
    EXPECT_EQ(UpgradeManager::Instance()->Purchases().Find(1)
                  ? *UpgradeManager::Instance()->Purchases().Find(1)
                  : 0,
              5);

    // One she cannot pay: a warning, no shine, nothing bought.
    UpgradePersonelTab* capacity = panel->TabOf(2);
    ASSERT_NE(capacity, nullptr);
    ExchangeService::SetValue(CurrencyType::Coin, 50);
    EXPECT_FALSE(capacity->UpgradeWithoutAd());
    EXPECT_FALSE(capacity->GradientShown());
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(2), 1);
    PanelManager::Instance()->Hide(PopupType::HRUpgradeStaffPanel);
    EXPECT_EQ(closes, 1);
}

TEST_F(HRPanelsTest, ABoughtLevelSweepsTheRowsShineAcrossItsPriceButtonOnce) {
    ASSERT_NE(BootFloor(3000, "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->TabOf(1), nullptr);
    ASSERT_TRUE(panel->TabOf(1)->UpgradeWithoutAd());
    UpgradePersonelTab* row = panel->TabOf(1);
    ASSERT_NE(row, nullptr);
    GameObject* shine = row->upgradeGradient.Get();
    ASSERT_NE(shine, nullptr);
    auto* sweep = shine->GetComponent<UpgradeGradient>();
    ASSERT_NE(sweep, nullptr) << "a real sweep, not a still image";
    GameObject* button = row->upgradeWithoutAdButton->gameObject();
    EXPECT_EQ(shine->transform()->parent(), button->transform());
    EXPECT_NE(button->GetComponent<RectMask>(), nullptr) << "the button clips the stripe";
    EXPECT_TRUE(sweep->IsEffectPlaying());
    auto* rect = shine->GetComponent<RectTransform>();
    const float start = rect->anchoredPosition().x;
    Seconds(0.85f);
    EXPECT_GT(rect->anchoredPosition().x, start + 50.0f) << "it moves across the button";
    Seconds(1.0f);
    EXPECT_FALSE(shine->activeSelf()) << "one sweep, then off";
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
}

TEST_F(HRPanelsTest, ALateUpgradeAdBuysNothingOnceTheLevelItWasForIsGone) {
    ASSERT_NE(BootFloor(3000, "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    UpgradePersonelTab* speed = panel->TabOf(1);
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(speed->UpgradeWithAd());
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].placement, "RewardedAd_Staff_Speed");
    EXPECT_FALSE(speed->UpgradeWithAd()) << "pending";
    // Level 1 is bought on the floor meanwhile: the ad's price (30) no longer stands.
    ASSERT_TRUE(UpgradeManager::Instance()->Upgrade(1, 60));
    const int coins = Coins();
    ads.requests[0].success();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(1), 2);
    // A fresh request at the new price goes through.
    panel->UpdatePanel();
    speed = panel->TabOf(1);
    ASSERT_TRUE(speed->UpgradeWithAd());
    ads.requests.back().success();
    EXPECT_EQ(coins - Coins(), 50);
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(1), 3);
}

}  // namespace
}  // namespace tt::test
