// Our own advertisements on the real first floor: the tip box's reward is
// paid after the house ad is watched to its end, and nothing but "Ad is not
// ready" comes of closing it early; the scripted outcomes of headless runs;
// the banner in the bottom band below the joystick's touch area; an
// impression pair for each ad shown; interstitials only after the tutorial;
// and the session-recording moments kept once per save.
#include "services/house_ad_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/money_reward.h"
#include "economy/unlock_manager.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "interactables/money_corner_fixture.h"
#include "services/ad_manager.h"
#include "services/controller_firebase.h"
#include "services/house_ad_banner.h"
#include "services/house_ad_panel.h"
#include "services/house_ads.h"
#include "services/mediation_manager.h"
#include "services/smartlook_starter.h"
#include "ui/game_play_panel.h"
#include "ui/joystick.h"
#include "ui/panel_manager.h"
#include "ui/tip_box_panel.h"
#include "ui/warning_text.h"

namespace tt::test {
namespace {

// Drives the house advertisements in two settings. Most tests store a save and start the game on
// it, so a request passes from a button or AdManager to the mediator registered at start-up; the
// tests of scripted and random outcomes build a HouseAdMediator themselves in a bare World and
// step the loop by hand. The save must be stored before the game starts, since start-up is what
// reads it. The helpers open the tip box panel for the player and find the ad panel only while it
// is showing.
class HouseAdTest : public MoneyCornerTest {
protected:
    // Waits are worked out from the loaded content, so they follow the advertisement's length when
    // that is changed.
    static const HouseAds& Content() { return *Resources::Load<HouseAds>(HouseAds::PATH); }
    static MediationManager& M() { return *MediationManager::Instance(); }
    TipBoxPanel* OpenTipBoxPanel() {
        TipBoxPanelData data;
        data.PanelInteractable = TipBox();
        data.Interactor = Player();
        // The cast gives null when no panel of this type comes back, so callers assert on the
        // result before using it.
        return dynamic_cast<TipBoxPanel*>(PanelManager::Instance()->Show(PopupType::TipBoxPanel, &data));
    }
    static HouseAdPanel* ShownAd() {
        HouseAdPanel* p = FindObjectOfType<HouseAdPanel>(true);
        // A panel that exists but is not showing counts as no advertisement.
        return p && p->IsShowing() ? p : nullptr;
    }
};

TEST_F(HouseAdTest, TheTipBoxPaysAfterTheAdIsWatchedAndNothingWhenItIsClosedEarly) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    Seconds(3.0f);
    ASSERT_TRUE(M().HasMediators()) << "registered at start-up";
    // Both passes run in the same game, the watched one first, so the second also shows that a
    // paid reward leaves nothing behind that would pay again.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        TipBoxPanel* panel = OpenTipBoxPanel();
        ASSERT_NE(panel, nullptr);
        MoneyReward* reward = panel->Reward();
        // The 9 is the number of coins the watched pass must add.
        reward->Init(PopupType::TipBoxPanel, 0, 240, TipBoxPanel::REWARD_AD_NAME, 9, [] {});
        const int before = Coins();
        reward->OnRewardButtonClick();
        Frames(2);
        HouseAdPanel* ad = ShownAd();
        ASSERT_NE(ad, nullptr) << "our own ad is on screen";
        EXPECT_TRUE(ad->IsRewarded());
        if (watched) {
            // A little more than the full length, so the ad has to close by itself without a call
            // to Close().
            Seconds(Content().RewardedSeconds + 0.2f);
            EXPECT_EQ(ShownAd(), nullptr);
            // The coins are checked after a further half second, not in the moment the ad
            // disappears.
            Seconds(0.5f);
            EXPECT_EQ(Coins(), before + 9);
        } else {
            Seconds(1.0f);
            ad->Close();
            Frames(2);
            EXPECT_EQ(ShownAd(), nullptr);
            WarningText* warning = WarningText::Get(WarningTextType::DefaultWarning);
            ASSERT_NE(warning, nullptr);
            EXPECT_EQ(warning->text()->text(), "AD IS NOT READY");
            // Another full length goes by after the early close, so a countdown still running
            // behind the closed panel would show up as coins.
            Seconds(Content().RewardedSeconds);
            EXPECT_EQ(Coins(), before) << "nothing for an ad closed early";
            EXPECT_FALSE(reward->IsInCooldown()) << "the button is usable again";
        }
        // The panel is closed and given time to go, so the next pass opens it anew.
        PanelManager::Instance()->Hide(PopupType::TipBoxPanel);
        Seconds(4.0f);
    }
    // The tally covers both passes: one watched to the end, one closed early.
    EXPECT_EQ(M().Tally().RewardedFinished, 1);
    EXPECT_EQ(M().Tally().RewardedSkipped, 1);
}

TEST_F(HouseAdTest, ScriptedOutcomesEndEveryAdAsTold) {
    struct Case {
        AdScript script;
        int finished, skipped, failed;
        // The time by which the outcome must have come. Nobody closes the ad here, so the Player
        // script runs to its end, which needs the longest wait.
        float within;
    } cases[] = {
        {AdScript::Player, 1, 0, 0, 6.0f},
        {AdScript::Skipped, 0, 1, 0, 2.0f},
        {AdScript::Failed, 0, 0, 1, 0.1f},
    };
    for (const Case& c : cases) {
        World fresh;
        // The mediator is used directly, without the manager, so the counters see its own answers
        // and nothing filters a repeated one.
        HouseAdMediator house(c.script);
        house.Initialize();
        int finished = 0, skipped = 0, failed = 0;
        house.ShowRewarded([&] { ++finished; }, [&] { ++skipped; }, [&] { ++failed; });
        EXPECT_EQ(finished + skipped + failed, 0) << "never inside the request";
        // The shortest case, 0.1 s, is about six frames: a failure may come quickly, but only on a
        // later frame than the request.
        Loop::RunSeconds(fresh, c.within, 1.0f / 60.0f);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(failed, c.failed);
        EXPECT_TRUE(house.IsAvailable()) << "ready for the next one";
    }
}

TEST_F(HouseAdTest, RandomOutcomesRepeatWithTheSeed) {
    auto draw = [](std::uint64_t seed) {
        std::string seen;
        World fresh;
        // The same seed is set again for every draw, before the mediator exists, so both draws
        // start from the same random state.
        Random::Seed(seed);
        HouseAdMediator house(AdScript::Random);
        house.Initialize();
        for (int i = 0; i < 12; ++i) {
            // The mark stays '?' if no outcome comes in time. The callbacks write to this local
            // variable, so the 6 seconds below must be longer than any outcome takes.
            char got = '?';
            house.ShowRewarded([&] { got = 'f'; }, [&] { got = 's'; }, [&] { got = 'x'; });
            Loop::RunSeconds(fresh, 6.0f, 1.0f / 60.0f);
            seen += got;
        }
        return seen;
    };
    const std::string a = draw(7);
    EXPECT_EQ(a, draw(7));
    // Equal strings alone would also pass if every outcome were the same, so all three kinds must
    // turn up among the twelve draws.
    EXPECT_NE(a.find('f'), std::string::npos);
    EXPECT_NE(a.find('s'), std::string::npos);
    EXPECT_NE(a.find('x'), std::string::npos);
}

TEST_F(HouseAdTest, TheBannerSitsBelowTheJoysticksTouchArea) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    // The two waits, 29 s and then 2 s more, close in on the banner's default start time of 30 s.
    Seconds(29.0f);
    EXPECT_EQ(FindObjectOfType<HouseAdBanner>(true), nullptr);
    Seconds(2.0f);
    HouseAdBanner* banner = FindObjectOfType<HouseAdBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShowing());
    GamePlayPanel* hud = PanelManager::Instance()->GamePlayPanel();
    ASSERT_NE(hud, nullptr);
    Vec2 b[4], j[4];
    banner->GetComponent<RectTransform>()->GetCanvasCorners(b);
    hud->Joystick()->GetComponent<RectTransform>()->GetCanvasCorners(j);
    // The highest banner corner and the lowest joystick corner are searched for, so the order in
    // which the corners are returned does not matter.
    float bannerTop = b[0].y, joystickBottom = j[0].y;
    for (int i = 1; i < 4; ++i) {
        bannerTop = std::max(bannerTop, b[i].y);
        joystickBottom = std::min(joystickBottom, j[i].y);
    }
    // Half a unit of tolerance allows for edges that touch after rounding.
    EXPECT_LE(bannerTop, joystickBottom + 0.5f) << "the banner never covers the joystick";
    // Without this a banner of no height, or one below the screen, would pass the check above.
    EXPECT_GT(bannerTop, 0.0f);
}

TEST_F(HouseAdTest, EachAdShownReportsOneImpressionPair) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    ControllerFirebase* firebase = ControllerFirebase::Instance();
    ASSERT_NE(firebase, nullptr);
    // Start-up may already have logged some, so only the difference is checked.
    const int before = firebase->ImpressionEventsLogged();
    AdManager::ShowRewarded("ATMAdWatch", {}, {}, {});
    Seconds(Content().RewardedSeconds + 0.5f);
    AdManager::ShowRewarded("ATMAdWatch", {}, {}, {});
    Seconds(Content().RewardedSeconds + 0.5f);
    // Two advertisements with a pair of events each make 4.
    EXPECT_EQ(firebase->ImpressionEventsLogged() - before, 4);
    // A second controller in a later scene removes itself.
    GameObject* again = GameObject::Create("ControllerFirebase");
    again->AddComponent<ControllerFirebase>();
    Frames(2);
    // The first controller must stay the instance; if the newcomer took over, its own count would
    // start afresh.
    EXPECT_EQ(ControllerFirebase::Instance(), firebase);
}

TEST_F(HouseAdTest, PeriodicInterstitialsWaitForTheTutorial) {
    struct Case {
        const char* save;
        bool periodic;
    } cases[] = {{PAST_TUTORIAL_257, true}, {R"({"Currency":{"Coin":10}})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        StoreSave(c.save);
        // Each save gets a process of its own, and the flag is read inside it after three frames
        // of start-up.
        RunProcess([&](World& process) {
            Loop::RunFrames(process, 3, 1.0f / 60.0f);
            EXPECT_EQ(M().IsPeriodicInterstitial(), c.periodic);
        });
    }
}

TEST_F(HouseAdTest, AMomentIsRecordedOncePerSave) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    int raised = 0;
    // Other kinds of unlock raise the same event, so only this type is counted.
    UnlockManager::Instance()->OnUnlock.Subscribe([&](InventoryType type, int) {
        if (type == InventoryType::SmartlookEvent) ++raised;
    });
    SmartlookStarter::Instance()->SmartlookEvent(SmartLookEvent::FillSupply);
    SmartlookStarter::Instance()->SmartlookEvent(SmartLookEvent::FillSupply);
    // The whole list is compared, so a second entry for the repeated moment would fail even if the
    // event were raised only once.
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::SmartlookEvent),
              std::vector<int>{static_cast<int>(SmartLookEvent::FillSupply)});
    EXPECT_EQ(raised, 1);
    // The reported name is not always the enumerator's own name, so it must not be derived from
    // it.
    EXPECT_EQ(SmartlookStarter::Instance()->EventName(SmartLookEvent::ATMMoneyPickup), "ATMPickup");
}

}  // namespace
}  // namespace tt::test
