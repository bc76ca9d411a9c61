// The two panel stations on the real first floor, the ATM's bonus spot and
// the tip box: the panel opens after the fill bar, the station refuses while
// it is open (and so does the ATM for its own panel), and once closed it
// opens again only after she has stepped off the spot and come back. Their
// cool-down records are clamped when out of range and survive a restart.
#include <gtest/gtest.h>

#include "core/timestamp.h"
#include "economy/money_reward.h"
#include "engine/resources.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/money_corner_fixture.h"
#include "services/house_ads.h"
#include "ui/panel_manager.h"
#include "ui/reward_panel.h"

namespace tt::test {
namespace {

// Drives the stations of one table through the same steps, so each expectation must hold for both.
// The first test works in a booted world and alternates moving the player, letting simulated time
// pass and checking the panel, its show count and the station's loaded state. The record test
// needs no world: it feeds raw text to the parser and counts log lines. The restart test plays two
// runs over one store with the clock pinned, so the saved record is what carries the cool-down
// from the first to the second.
struct StationCase {
    const char* id;
    PopupType popup;
    int coolDown;  // seconds, as authored on the first floor
};
const StationCase STATIONS[] = {
    {ATM_PANEL_ID, PopupType::ATMPanel, 300},
    {TIP_BOX_ID, PopupType::TipBoxPanel, 240},
};

class PanelStationTest : public MoneyCornerTest {
protected:
    // Looks the station up by its base type, which lets one test body serve both kinds.
    PanelInteractable* StationOf(const StationCase& c) { return Station<PanelInteractable>(c.id); }
    static bool Shown(PopupType type) { return PanelManager::Instance()->IsPanelShowed(type, true); }
};

TEST_F(PanelStationTest, OpensAfterTheFillBarRefusesWhileOpenAndOpensAgainAfterClosing) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    JoystickBrain* player = Player();
    int shows = 0;
    for (const StationCase& c : STATIONS) {
        SCOPED_TRACE(c.id);
        PanelInteractable* station = StationOf(c);
        ASSERT_NE(station, nullptr);
        // The handler outlives this pass of the loop, so it filters on its own popup: the first
        // station's handler stays silent when the second station's panel opens. The captured case
        // is an element of the static table and remains valid.
        PanelManager::Instance()->OnPanelShowed.Subscribe(station, [&shows, &c](PopupType t) {
            if (t == c.popup) ++shows;
        });
        // The counter is shared by the stations, so it restarts for each one.
        shows = 0;
        StandAt(station);
        // Two frames let the station notice her but are far too short to fill the bar.
        Frames(2);
        EXPECT_FALSE(Shown(c.popup)) << "the fill bar runs first";
        Seconds(3.0f);
        ASSERT_TRUE(Shown(c.popup));
        EXPECT_TRUE(station->isPanelShowing);
        EXPECT_TRUE(station->IsLoadedFor(player));
        EXPECT_FALSE(station->LoadInteraction(player)) << "refused while its panel is open";
        if (c.popup == PopupType::ATMPanel) {
            EXPECT_FALSE(Atm()->LoadInteraction(player));
        }
        Seconds(5.0f);
        EXPECT_EQ(shows, 1) << "standing there does not open it twice";

        PanelManager::Instance()->Hide(c.popup);
        EXPECT_FALSE(station->isPanelShowing);
        Seconds(1.0f);
        EXPECT_TRUE(station->IsLoadedFor(player)) << "the interaction ends 3 s after the close";
        EXPECT_FALSE(Shown(c.popup));
        // Six seconds after the close in total, well past the 3 s tail, so a station that reopened
        // for someone still standing there would be caught here.
        Seconds(5.0f);
        EXPECT_FALSE(Shown(c.popup)) << "closed while she stands there, it stays closed";
        EXPECT_EQ(shows, 1);
        StandAway();
        Seconds(1.0f);
        StandAt(station);
        Seconds(4.0f);
        EXPECT_TRUE(Shown(c.popup)) << "used again once she stepped off and came back";
        EXPECT_EQ(shows, 2);
        PanelManager::Instance()->Hide(c.popup);
        StandAway();
        // Outlasts the 3 s tail after the close, so the station has let go of her before the next
        // one is tried.
        Seconds(4.0f);
        EXPECT_FALSE(station->IsLoadedFor(player));
    }
}

TEST(PanelStationRecordTest, OutOfRangeTimesAreClampedAndNamed) {
    constexpr int WAIT = 240;
    struct Case {
        const char* text;
        bool read;
        std::int64_t finish, last;
        bool logged;
    } cases[] = {
        {R"({"CoolDownFinishTime":1800000240,"LastGiveMoneyTime":1800000000})", true, 1800000240, 1800000000,
         false},
        {R"({"CoolDownFinishTime":0,"LastGiveMoneyTime":0})", true, 0, 0, false},
        {R"({"CoolDownFinishTime":-5,"LastGiveMoneyTime":-9})", true, 0, 0, true},
        // A finish far beyond one cool-down after the last payout.
        {R"({"CoolDownFinishTime":2000000000,"LastGiveMoneyTime":1800000000})", true, 1800000240, 1800000000,
         true},
        // Past 2038: read as it stands.
        {R"({"CoolDownFinishTime":4000000240,"LastGiveMoneyTime":4000000000})", true, 4000000240, 4000000000,
         false},
        // Beyond the year 9999.
        {R"({"CoolDownFinishTime":99999999999999,"LastGiveMoneyTime":99999999999999})", true,
         253402300799LL + WAIT, 253402300799LL, true},
        {R"({"CoolDownFinishTime":5})", false, 0, 0, true},
        {R"({"CoolDownFinishTime":"5","LastGiveMoneyTime":0})", false, 0, 0, true},
        {R"(nonsense)", false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared per record so that the count below belongs to this text alone.
        Log::Clear();
        const std::optional<CoolDownSaveData> d = PanelInteractable::ParseRecord(c.text, "tip_x", WAIT);
        ASSERT_EQ(d.has_value(), c.read);
        if (d) {
            EXPECT_EQ(d->CoolDownFinishTime, c.finish);
            EXPECT_EQ(d->LastGiveMoneyTime, c.last);
        }
        // Counts lines, not just presence: the record with -5 and -9 has two bad times but must
        // still give a single line.
        int named = 0;
        for (const LogLine& line : Log::Lines()) named += line.text.find("tip_x") != std::string::npos;
        EXPECT_EQ(named, c.logged ? 1 : 0);
    }
}

// A payout in one run is still cooling down in the next one.
TEST_F(PanelStationTest, CoolDownsSurviveARestart) {
    // Today and a payout past 2038, whose cool-down must end just the same.
    for (const std::int64_t START : {std::int64_t{1'800'000'000}, std::int64_t{4'000'000'000}})
        for (const StationCase& c : STATIONS) {
            SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(START));
            // Each pass starts from a fresh save, so no cool-down leaks in from the previous
            // station or start time.
            StoreSave(PAST_TUTORIAL_257);
            // The pinned clock stands still while frames run, so the payout is stamped with
            // exactly START however long the ad plays.
            Timestamp::SetOverride(START);
            RunProcess([&](World& process) {
                PanelInteractable* station = StationOf(c);
                // A failed ASSERT leaves only this lambda; the quit and the second run still
                // follow.
                ASSERT_NE(station, nullptr);
                StandAt(station);
                Loop::RunSeconds(process, 3.0f);
                auto* panel = dynamic_cast<RewardPanel*>(PanelManager::Instance()->GetPopup(c.popup));
                ASSERT_NE(panel, nullptr);
                ASSERT_TRUE(Shown(c.popup));
                panel->Reward()->OnRewardButtonClick();
                // The reward is paid after the ad, so this waits out its configured length plus
                // half a second.
                Loop::RunSeconds(process, Resources::Load<HouseAds>(HouseAds::PATH)->RewardedSeconds + 0.5f);
                // For the ATM at 1800000000 this is 1800000300.
                EXPECT_EQ(station->cooldownFinishTime, START + c.coolDown);
                EXPECT_EQ(station->lastGiveMoneyTime, START);
                StandAway();
            });
            Timestamp::SetOverride(START + 60);
            RunProcess([&](World& process) {
                PanelInteractable* station = StationOf(c);
                ASSERT_NE(station, nullptr);
                // Checked before she goes near the station, so the values can only come from the
                // saved record.
                EXPECT_EQ(station->cooldownFinishTime, START + c.coolDown);
                EXPECT_EQ(station->lastGiveMoneyTime, START);
                StandAt(station);
                Loop::RunSeconds(process, 3.0f);
                auto* panel = dynamic_cast<RewardPanel*>(PanelManager::Instance()->GetPopup(c.popup));
                ASSERT_NE(panel, nullptr);
                ASSERT_TRUE(Shown(c.popup));
                EXPECT_TRUE(panel->Reward()->IsInCooldown());
                // One minute has passed on the pinned clock: 300 - 60 leaves 240 for the ATM, 240
                // - 60 leaves 180 for the tip box.
                EXPECT_EQ(panel->Reward()->CoolDownTimer(), c.coolDown - 60);
                // Jumps to the exact finish second, which already counts as over.
                Timestamp::SetOverride(START + c.coolDown);
                Loop::RunSeconds(process, 0.5f);
                EXPECT_FALSE(panel->Reward()->IsInCooldown()) << "the wait ends";
            });
        }
}

}  // namespace
}  // namespace tt::test
