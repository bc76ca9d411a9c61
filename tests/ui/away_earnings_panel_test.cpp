// Coming back to the real first floor after time away: the panel says what
// the tills earned offline, the same coins the till holds for her, and a tap
// outside it closes it; with nothing earned it never shows.
#include "ui/away_earnings_panel.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/timestamp.h"
#include "engine/input.h"
#include "engine/ui/text.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/money_corner_fixture.h"
#include "interactables/offline_income.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

// A fixed clock makes each time away an exact subtraction, such as NOW - 3600 for one hour. The
// value still fits a signed 32-bit stamp.
constexpr std::int32_t NOW = 1'800'000'000;

class AwayEarningsTest : public MoneyCornerTest {};

TEST_F(AwayEarningsTest, OnReturnThePanelShowsWhatTheTillsEarnedAndOnlyThen) {
    struct Case {
        const char* name;
        // Empty means no stamp is written at all, which is how a first run looks.
        std::optional<std::int32_t> stamp;
        bool shown;
    };
    const Case cases[] = {{"an hour away", NOW - 3600, true},
                          {"a minute away (no whole period)", NOW - 60, false},
                          {"a first run", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays in its own World, destroyed at the end of the pass, so input and time
        // below go to fresh and not to the fixture's world.
        World fresh;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        Timestamp::SetOverride(NOW);
        world.Input().SetScreenSize(1080, 1920);
        fresh.Input().SetScreenSize(1080, 1920);
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})");
        // The stamp has to be stored before the scene loads, because the till has settled its
        // offline income by the time it is checked below.
        if (c.stamp) OfflineIncome::WriteTimestamp(1, *c.stamp);
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(fresh, 1.0f);
        auto* till = dynamic_cast<CashRegisterInteractable*>(
            InteractionManager::Instance()->GetInteractableById("shop_registerdesk"));
        ASSERT_NE(till, nullptr);
        // Checked for the hidden cases too: a missing panel then means nothing was earned, not
        // that the till had yet to load.
        ASSERT_TRUE(till->isOfflineLoaded);
        EXPECT_EQ(PanelManager::Instance()->IsPanelShowed(PopupType::AwayEarningsPanel, true), c.shown);
        if (!c.shown) continue;
        auto* panel = dynamic_cast<AwayEarningsPanel*>(
            PanelManager::Instance()->GetPopup(PopupType::AwayEarningsPanel));
        ASSERT_NE(panel, nullptr);
        // The till counts bales and the panel counts coins. With 3 bales at 5 coins each the text
        // would be "+15 $".
        const int coins = till->ownedItemAmount * ConfigurationService::Configurations().MoneyPerOneBale;
        ASSERT_GT(coins, 0);
        EXPECT_EQ(panel->amountText->text(), "+" + std::to_string(coins) + " $")
            << "the coins waiting at the till";
        // A point 20 units in from two edges of the 1080 by 1920 screen, clear of the panel. Press
        // and release get a frame each.
        fresh.Input().PushPointer({0, PointerPhase::Down, {20.0f, 1900.0f}});
        Loop::RunFrames(fresh, 1);
        fresh.Input().PushPointer({0, PointerPhase::Up, {20.0f, 1900.0f}});
        Loop::RunFrames(fresh, 1);
        EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::AwayEarningsPanel, true))
            << "a tap closes it";
    }
}

}  // namespace
}  // namespace tt::test
