// The hire panel and the staff-upgrade panel on the real content: rows with
// their texts, covers and prices; purchases through the money path (a hire
// closes the panel, an upgrade lights its row and keeps it open, a refused
// one warns and changes nothing); a payload of another kind shows an empty
// list and runs no close action; an advertisement that comes back after the
// rows were dealt out again buys the offer it was asked for, only if that
// offer still stands at its price; a row ignores presses while its ad waits;
// a bought level sweeps the row's shine once across its price button.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "expansion/staff_service.h"
#include "interactables/hr_desk_fixture.h"
#include "support/shipped_prices.h"
#include "ui/hire_personal_tab.h"
#include "ui/hr_staff_panel.h"
#include "ui/hr_upgrade_panel.h"
#include "ui/upgrade_gradient.h"
#include "ui/upgrade_personel_tab.h"

namespace tt::test {
namespace {

// Opens the hire panel by standing at the desk and the upgrade panel directly through
// PanelManager. Prices come from helpers such as HirePrice and UpgradePrice, so the expectations
// follow the price data instead of fixed numbers.
class HRPanelsTest : public HRDeskTest {
protected:
    HRStaffPanel* OpenHirePanel() {
        IKInteractable* desk = HireDesk();
        // A gtest ASSERT can't be used in a function that returns a value, so a missing desk is
        // reported here and null is returned for the caller to assert on.
        EXPECT_NE(desk, nullptr);
        if (!desk) return nullptr;
        StandAtDesk(desk);
        Seconds(0.5f);
        return Shown<HRStaffPanel>(PopupType::HRBuyStaffPanel);
    }
    HRUpgradePanel* ShowUpgradePanel() {
        // The payload is a local that ends with this function, so whatever the panel needs later,
        // such as OnClose when it is hidden, has to be taken during Show.
        HRUpgradePanelData data;
        data.StationType = StationType::Atelier;
        data.OnClose = [this] { ++closes; };
        return dynamic_cast<HRUpgradePanel*>(
            PanelManager::Instance()->Show(PopupType::HRUpgradeStaffPanel, &data));
    }
    // Finds a row by the worker it shows now, not by position, because the same row object can be
    // dealt to another worker. Returns null when no row shows that worker.
    static HirePersonalTab* Row(HRStaffPanel* panel, int staffId) {
        for (const Ref<HirePersonalTab>& r : panel->ShowingTabs())
            if (r && r->StaffId() == staffId) return r.Get();
        return nullptr;
    }
    static std::string Price(int coins) { return fmt::format("${}", coins); }
    // Enough for every shop worker and every level of an upgrade line.
    static int Plenty() {
        int sum = 0;
        // Adds the four plain hire prices and all levels of upgrade 1; the extra 1000 keeps money
        // from being the reason for a refusal.
        for (int id : {MIA, LEO, ADA, NOOR}) sum += HirePrice(id);
        for (int level = 0; level < UpgradeLevels(1); ++level) sum += UpgradePrice(1, level);
        return sum + 1000;
    }
    // The cast to HRTab is unchecked, so pass only rows derived from it. A row without a block
    // counts as uncovered.
    static bool Covered(Component* row) {
        GameObject* block = static_cast<HRTab*>(row)->raycastBlock.Get();
        return block && block->activeSelf();
    }
    // Raised by the OnClose action that ShowUpgradePanel hands over, so it counts how often that
    // action ran.
    int closes = 0;
};

TEST_F(HRPanelsTest, HireRowsShowPricesCoverTheHiredAndTheLockedTailorAndAHireClosesThePanel) {
    // The last argument starts the floor with Leo hired, which gives the table below a covered row
    // that still shows prices.
    ASSERT_NE(BootFloor(Plenty(), "2,3,4", "102"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ShowingTabs().size(), 4u) << "every shop-floor worker, the tailor too";
    struct Case {
        int id;
        const char* name;
        std::string plain;
        std::string ad;
        bool covered;
    } cases[] = {
        {MIA, "Mia", Price(HirePrice(MIA)), Price(HirePrice(MIA, true)), false},
        {LEO, "Leo", Price(HirePrice(LEO)), Price(HirePrice(LEO, true)), true},  // hired already
        {ADA, "Ada", Price(HirePrice(ADA)), Price(HirePrice(ADA, true)), false},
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
        // Holds for covered rows too: the button that names an ad price is shown, and the one
        // without a cost stays hidden.
        EXPECT_TRUE(row->buyWithAdCost->activeSelf());
        EXPECT_FALSE(row->buyWithAdNonCost->activeSelf());
    }
    // Calling the row directly goes past the cover that blocks touches, so the refusal has to come
    // from the row's own check.
    EXPECT_FALSE(Row(panel, NOOR)->BuyWithoutAd()) << "a locked row sells nothing";
    EXPECT_FALSE(StaffService::Instance()->IsHired(NOOR));

    const int before = Coins();
    ASSERT_TRUE(Row(panel, MIA)->BuyWithoutAd());
    EXPECT_TRUE(StaffService::Instance()->IsHired(MIA));
    EXPECT_EQ(before - Coins(), HirePrice(MIA));
    EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::HRBuyStaffPanel, true))
        << "one hire closes the panel";
}

TEST_F(HRPanelsTest, AHireSheCannotPayWarnsAndKeepsThePanelOpen) {
    // Between Mia's ad price and her plain price.
    const int coins = HirePrice(MIA, true) + 10;
    ASSERT_LT(coins, HirePrice(MIA));
    ASSERT_NE(BootFloor(coins, "2,3,4"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    HirePersonalTab* mia = Row(panel, MIA);
    ASSERT_NE(mia, nullptr);
    EXPECT_FALSE(mia->BuyWithoutAd());
    EXPECT_FALSE(StaffService::Instance()->IsHired(MIA));
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    // The ad price she can cover: the advertisement is asked for with the worker's name.
    ASSERT_TRUE(mia->BuyWithAd());
    // The request is recorded and left unanswered, so no worker is hired and no coins are taken
    // yet.
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].placement, "RewardedAD_Unlock_Mia");
    // Space and plus together become one underscore and the percent sign is dropped. The prefix is
    // spelled RewardedAd here but RewardedAD for hires, and the comparison is case-sensitive.
    EXPECT_EQ(UpgradePersonelTab::AdPlacement("Speed +10%"), "RewardedAd_Speed_10");
}

TEST_F(HRPanelsTest, ALateAdBuysTheWorkerItWasAskedForAtItsPriceOnlyIfStillForHire) {
    ASSERT_NE(BootFloor(Plenty(), "2,3,4"), nullptr);
    HRStaffPanel* panel = OpenHirePanel();
    ASSERT_NE(panel, nullptr);
    HirePersonalTab* first = panel->ShowingTabs()[0].Get();
    ASSERT_EQ(first->StaffId(), MIA);
    ASSERT_TRUE(first->BuyWithAd());
    EXPECT_FALSE(first->BuyWithAd()) << "presses wait while its ad is pending";
    EXPECT_FALSE(first->BuyWithoutAd());
    panel->UpdatePanel();
    EXPECT_FALSE(first->BuyWithAd()) << "a refresh of the rows does not end the wait";
    // Three refused presses and a refresh later there is still just the first request.
    EXPECT_EQ(ads.requests.size(), 1u);

    // The rows are dealt out again: the same row now shows Ada.
    HRStaffPanelData other;
    // Ada comes first, so the first row, whose ad is still pending for Mia, is the one dealt to
    // her.
    other.StaffIds = {ADA, LEO};
    PanelManager::Instance()->Show(PopupType::HRBuyStaffPanel, &other);
    ASSERT_EQ(first->StaffId(), ADA);
    const int before = Coins();
    // Answers as the ad service would. The purchase must use the worker and price kept from the
    // request, not what the row shows now.
    ads.requests[0].success();
    EXPECT_TRUE(StaffService::Instance()->IsHired(MIA)) << "the worker the ad was for";
    EXPECT_FALSE(StaffService::Instance()->IsHired(ADA));
    EXPECT_EQ(before - Coins(), HirePrice(MIA, true)) << "at the ad price asked";
    ads.requests[0].success();
    EXPECT_EQ(before - Coins(), HirePrice(MIA, true)) << "a second answer changes nothing";

    // Hired meanwhile: the late answer buys nothing. (Closing the panel ends every wait.)
    PanelManager::Instance()->Hide(PopupType::HRBuyStaffPanel);
    PanelManager::Instance()->Show(PopupType::HRBuyStaffPanel, &other);
    HirePersonalTab* ada = Row(panel, ADA);
    ASSERT_NE(ada, nullptr);
    ASSERT_TRUE(ada->BuyWithAd());
    // Hires Ada by another way at the plain price while her ad is pending. The balance is read
    // after this payment, so any later change would come from the ad's answer.
    ASSERT_TRUE(StaffService::Instance()->HireStaff(ADA, HirePrice(ADA)));
    const int after = Coins();
    ads.requests.back().success();
    EXPECT_EQ(Coins(), after);
}

TEST_F(HRPanelsTest, AWrongPayloadShowsAnEmptyListAndRunsNoCloseAction) {
    ASSERT_NE(BootFloor(1000, "2,3,4"), nullptr);
    // A payload of the base type: not null, yet not hire data. The upgrade panel below gets null
    // instead, so both kinds of unusable payload are covered.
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
    // Hiding must also work when no close action was ever received.
    PanelManager::Instance()->Hide(PopupType::HRUpgradeStaffPanel);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "HRStaffPanel: shown without hire-panel data"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "HRUpgradePanel: shown without upgrade-panel data"));
}

TEST_F(HRPanelsTest, UpgradeRowsBuyLevelByLevelLightTheirShineAndGoAtTheLastLevel) {
    ASSERT_NE(BootFloor(Plenty(), "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ShowingTabs().size(), 8u)
        << "every staff upgrade is sold at the atelier's desk, the tailors' two included";
    // TabOf looks up by upgrade id, and 1 is the staff speed line followed through this test.
    UpgradePersonelTab* speed = panel->TabOf(1);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->upgradeNameText->text(), "Staff Speed");
    // The label counts from 1 while prices are indexed from 0: with nothing bought the row says
    // Level 1 and asks for price 0.
    EXPECT_EQ(speed->upgradeLevelText->text(), "Level 1");
    EXPECT_EQ(speed->upgradeWithoutAdCostText->text(), Price(UpgradePrice(1, 0)));
    EXPECT_EQ(speed->upgradeWithAdCostText->text(), Price(UpgradePrice(1, 0, true)));
    EXPECT_FALSE(speed->GradientShown());

    const int levels = UpgradeLevels(1);
    ASSERT_GE(levels, 2);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        // Fetched anew on each pass, since a purchase refreshes the rows and an old pointer might
        // show another upgrade.
        UpgradePersonelTab* row = panel->TabOf(1);
        ASSERT_NE(row, nullptr);
        const int before = Coins();
        ASSERT_TRUE(row->UpgradeWithoutAd());
        EXPECT_EQ(before - Coins(), UpgradePrice(1, level));
        EXPECT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::HRUpgradeStaffPanel, true));
        // After buying index 0 the row reads Level 2 and asks for price 1. The last purchase is
        // left out because its row is gone.
        if (level < levels - 1) {
            UpgradePersonelTab* again = panel->TabOf(1);
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(again->GradientShown());
            EXPECT_EQ(again->upgradeLevelText->text(), fmt::format("Level {}", level + 2));
            EXPECT_EQ(again->upgradeWithoutAdCostText->text(), Price(UpgradePrice(1, level + 1)));
        }
    }
    EXPECT_EQ(panel->TabOf(1), nullptr) << "its last level removes the row";
    // Find gives null for an upgrade without purchases, which is read as 0 here so that the
    // comparison fails cleanly instead of dereferencing null.
    EXPECT_EQ(UpgradeManager::Instance()->Purchases().Find(1)
                  ? *UpgradeManager::Instance()->Purchases().Find(1)
                  : 0,
              levels);

    // One she cannot pay: a warning, no shine, nothing bought.
    UpgradePersonelTab* capacity = panel->TabOf(2);
    ASSERT_NE(capacity, nullptr);
    // Ten coins short of the first level, set directly because the purchases above left an amount
    // that depends on the price data.
    ExchangeService::SetValue(CurrencyType::Coin, UpgradePrice(2, 0) - 10);
    EXPECT_FALSE(capacity->UpgradeWithoutAd());
    EXPECT_FALSE(capacity->GradientShown());
    // Level 1 is the level before any purchase, so this says nothing was bought.
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(2), 1);
    PanelManager::Instance()->Hide(PopupType::HRUpgradeStaffPanel);
    // One close after many purchases: the action runs when the panel is hidden, not with each
    // upgrade.
    EXPECT_EQ(closes, 1);
}

TEST_F(HRPanelsTest, ABoughtLevelSweepsTheRowsShineAcrossItsPriceButtonOnce) {
    ASSERT_NE(BootFloor(Plenty(), "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->TabOf(1), nullptr);
    ASSERT_TRUE(panel->TabOf(1)->UpgradeWithoutAd());
    // Looked up again after the purchase, because the shine belongs to the row that shows the
    // upgrade now.
    UpgradePersonelTab* row = panel->TabOf(1);
    ASSERT_NE(row, nullptr);
    GameObject* shine = row->upgradeGradient.Get();
    ASSERT_NE(shine, nullptr);
    auto* sweep = shine->GetComponent<UpgradeGradient>();
    ASSERT_NE(sweep, nullptr) << "a real sweep, not a still image";
    GameObject* button = row->upgradeWithoutAdButton->gameObject();
    // The stripe has to be a child of the button, or the button's mask would not clip it at the
    // edges.
    EXPECT_EQ(shine->transform()->parent(), button->transform());
    EXPECT_NE(button->GetComponent<RectMask>(), nullptr) << "the button clips the stripe";
    EXPECT_TRUE(sweep->IsEffectPlaying());
    auto* rect = shine->GetComponent<RectTransform>();
    // Read before time passes. The button's width is not fixed here, so the test asks for a clear
    // move from the start and not for an exact place.
    const float start = rect->anchoredPosition().x;
    Seconds(0.85f);
    EXPECT_GT(rect->anchoredPosition().x, start + 50.0f) << "it moves across the button";
    Seconds(1.0f);
    EXPECT_FALSE(shine->activeSelf()) << "one sweep, then off";
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
}

TEST_F(HRPanelsTest, ALateUpgradeAdBuysNothingOnceTheLevelItWasForIsGone) {
    ASSERT_NE(BootFloor(Plenty(), "2,3,4"), nullptr);
    HRUpgradePanel* panel = ShowUpgradePanel();
    ASSERT_NE(panel, nullptr);
    UpgradePersonelTab* speed = panel->TabOf(1);
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(speed->UpgradeWithAd());
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].placement, "RewardedAd_Staff_Speed");
    EXPECT_FALSE(speed->UpgradeWithAd()) << "pending";
    // Level 1 is bought on the floor meanwhile: the ad's price no longer stands.
    ASSERT_TRUE(UpgradeManager::Instance()->Upgrade(1, UpgradePrice(1, 0)));
    // Taken after the purchase on the floor, so the late answer must leave exactly this amount.
    const int coins = Coins();
    ads.requests[0].success();
    EXPECT_EQ(Coins(), coins);
    // Level 2 is the floor purchase alone; 3 would mean the late ad had bought as well.
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(1), 2);
    // A fresh request at the new price goes through.
    panel->UpdatePanel();
    speed = panel->TabOf(1);
    // That the press is accepted also shows the answered ad ended the row's wait, even though it
    // bought nothing.
    ASSERT_TRUE(speed->UpgradeWithAd());
    ads.requests.back().success();
    // Index 1 is the second level's price, with true for the ad price. The balance was read before
    // this purchase, so the difference is this one payment.
    EXPECT_EQ(coins - Coins(), UpgradePrice(1, 1, true));
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(1), 3);
}

}  // namespace
}  // namespace tt::test
