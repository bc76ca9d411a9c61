// The rules every station panel keeps, on the real first floor with its real
// panels: a tap outside closes it and it stays closed while she stands there
// (until she steps out of range and comes back); walking out of range closes
// it; opening a second station's panel closes the first; a panel never comes
// back on its own. The shop's HR desk keeps the same rules as the stations
// of the money corner.
#include "interactables/station_panels.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "interactables/ik_interactable.h"
#include "interactables/money_corner_fixture.h"
#include "interactables/supply_station_interactable.h"
#include "interactables/vending_upgrade_interactable.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

constexpr const char* PAST_TUTORIAL_WITH_VENDING =
    R"({"Currency":{"Coin":257},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,10]}})";

struct StationCase {
    const char* id;
    PopupType popup;
};
const StationCase STATIONS[] = {{"1D_shop_supplydesk1", PopupType::SupplyPanel},
                                {TIP_BOX_ID, PopupType::TipBoxPanel},
                                {ATM_PANEL_ID, PopupType::ATMPanel},
                                {"1D_shop_vendingupgrade1", PopupType::VendingPanel},
                                {"HireManager", PopupType::HRBuyStaffPanel}};

class StationPanelsTest : public MoneyCornerTest {
protected:
    void SetUp() override {
        world.Input().SetScreenSize(1080, 1920);
        StoreSave(PAST_TUTORIAL_WITH_VENDING);
        ASSERT_NE(Boot(), nullptr);
        PanelManager::Instance()->OnPanelShowed.Subscribe(
            [this](PopupType t) { ++shows[static_cast<int>(t)]; });
    }
    static bool Shown(PopupType type) { return PanelManager::Instance()->IsPanelShowed(type, true); }
    int Shows(PopupType type) { return shows[static_cast<int>(type)]; }
    Interactable* StationOf(const StationCase& c) { return Station<Interactable>(c.id); }
    // A press and release on the dimmed backdrop, well away from the framed content.
    void TapOutside() {
        const Vec2 corner{20.0f, 1900.0f};
        world.Input().PushPointer({0, PointerPhase::Down, corner});
        Frames(1);
        world.Input().PushPointer({0, PointerPhase::Up, corner});
        Frames(1);
    }
    int shows[16] = {};
};

TEST_F(StationPanelsTest, ATapOutsideKeepsItClosedUntilSheStepsOffAndBack) {
    for (const StationCase& c : STATIONS) {
        SCOPED_TRACE(c.id);
        Interactable* station = StationOf(c);
        ASSERT_NE(station, nullptr);
        StandAt(station);
        Seconds(3.0f);
        ASSERT_TRUE(Shown(c.popup)) << "opens after the fill bar";
        const int opened = Shows(c.popup);
        TapOutside();
        EXPECT_FALSE(Shown(c.popup)) << "the tap closed it";
        Seconds(8.0f);
        EXPECT_FALSE(Shown(c.popup)) << "it never reopens on its own while she stands there";
        EXPECT_EQ(Shows(c.popup), opened);
        StandAway();
        Seconds(0.5f);
        StandAt(station);
        Seconds(3.0f);
        EXPECT_TRUE(Shown(c.popup)) << "back in range after stepping off: it opens again";
        EXPECT_EQ(Shows(c.popup), opened + 1);
        StandAway();
        Seconds(4.0f);
    }
}

TEST_F(StationPanelsTest, WalkingOutOfRangeClosesItAndItStaysClosed) {
    for (const StationCase& c : STATIONS) {
        SCOPED_TRACE(c.id);
        Interactable* station = StationOf(c);
        StandAt(station);
        Seconds(3.0f);
        ASSERT_TRUE(Shown(c.popup));
        StandAway();
        Frames(2);
        EXPECT_FALSE(Shown(c.popup)) << "she walked off: it closed";
        Seconds(5.0f);
        EXPECT_FALSE(Shown(c.popup));
        EXPECT_FALSE(StationPanels::Instance()->AnyOpen());
    }
}

TEST_F(StationPanelsTest, OpeningASecondStationsPanelClosesTheFirst) {
    // Two stations whose ranges she can reach one after the other while the
    // first panel is still up (the range check runs once a frame; the second
    // opens in the same step she arrives).
    Interactable* tip = StationOf(STATIONS[1]);
    Interactable* desk = StationOf(STATIONS[0]);
    StandAt(tip);
    Seconds(3.0f);
    ASSERT_TRUE(Shown(PopupType::TipBoxPanel));
    // The second station opens directly, as its fill bar would.
    ASSERT_NE(StationPanels::Instance()->Show(desk, Player(), PopupType::SupplyPanel, nullptr), nullptr);
    EXPECT_TRUE(Shown(PopupType::SupplyPanel));
    EXPECT_FALSE(Shown(PopupType::TipBoxPanel)) << "only one station panel at a time";
    EXPECT_EQ(StationPanels::Instance()->OpenType(), PopupType::SupplyPanel);
    Seconds(5.0f);
    EXPECT_FALSE(Shown(PopupType::TipBoxPanel)) << "the closed one does not come back while she stands there";
}

TEST_F(StationPanelsTest, TheHRDeskGivesWayToAnotherStationAndTakesTheOthersPlace) {
    auto* desk = Station<IKInteractable>("HireManager");
    Interactable* supply = StationOf(STATIONS[0]);
    Interactable* tip = StationOf(STATIONS[1]);
    ASSERT_NE(desk, nullptr);
    StandAt(desk);
    Seconds(1.0f);
    ASSERT_TRUE(Shown(PopupType::HRBuyStaffPanel));
    ASSERT_NE(StationPanels::Instance()->Show(supply, Player(), PopupType::SupplyPanel, nullptr), nullptr);
    EXPECT_FALSE(Shown(PopupType::HRBuyStaffPanel)) << "only one station panel at a time";
    Seconds(4.0f);
    EXPECT_FALSE(desk->IsPanelOpen()) << "the desk's close action ran: it is free after its 3 s";
    EXPECT_FALSE(Shown(PopupType::HRBuyStaffPanel)) << "and its panel does not come back on its own";

    StandAway();
    Seconds(4.0f);
    StandAt(tip);
    Seconds(3.0f);
    ASSERT_TRUE(Shown(PopupType::TipBoxPanel));
    desk->StartInteraction(Player(), {});
    EXPECT_TRUE(Shown(PopupType::HRBuyStaffPanel));
    EXPECT_FALSE(Shown(PopupType::TipBoxPanel)) << "the desk's panel closed the tip box's";
    EXPECT_EQ(StationPanels::Instance()->OpenType(), PopupType::HRBuyStaffPanel);
    Frames(2);
    EXPECT_FALSE(Shown(PopupType::HRBuyStaffPanel)) << "she stands out of the desk's range: it closes";
    Seconds(4.0f);
    EXPECT_FALSE(desk->IsPanelOpen());
}

}  // namespace
}  // namespace tt::test
