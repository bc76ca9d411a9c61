// The HR desks on the real floors: the shop's desk on tile 4 and the
// atelier's upstairs. Their indicator's two comparisons (a hire costing the
// whole balance lights it, an upgrade costing the whole balance does not; a
// tailor whose machine is not bought never does), the panel each opens, the
// desk ignoring her while it is open and ending the interaction 3 s after it
// closes, and a level change or a pause closing an open panel.
#include "interactables/ik_interactable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "engine/app_events.h"
#include "engine/world.h"
#include "interactables/hr_desk_fixture.h"
#include "support/shipped_prices.h"
#include "ui/joystick.h"

namespace tt::test {
namespace {

using IKInteractableTest = HRDeskTest;

TEST_F(IKInteractableTest, TheHireIndicatorLightsAtTheWholeBalanceAndNeverForATailorWithoutHerMachine) {
    struct Case {
        const char* what;
        int coins;
        const char* tiles;
        const char* hired;
        bool lit;
    };
    const int ada = HirePrice(103), noor = HirePrice(104);
    const int plenty = std::max(ada, noor) * 2;
    const Case cases[] = {
        {"Ada costs exactly the balance", ada, "2,3,4", "101,102", true},
        {"one coin short of Ada", ada - 1, "2,3,4", "101,102", false},
        {"only the tailor is left and her machine is not bought", plenty, "2,3,4", "101,102,103", false},
        {"her machine is bought", noor, "2,3,4,5,6", "101,102,103", true},
        {"everyone is hired", plenty, "2,3,4,5,6", "101,102,103,104", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataService::ResetForTests();
        ASSERT_NE(BootFloor(c.coins, c.tiles, c.hired), nullptr);
        IKInteractable* desk = HireDesk();
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(desk->StationType(), StationType::Shop);
        ASSERT_NE(desk->indicatorObject.Get(), nullptr);
        EXPECT_EQ(desk->indicatorObject->activeSelf(), c.lit);
        EXPECT_FALSE(desk->IsUpgradeAffordable(100000)) << "the shop's desk sells no upgrades";
        if (c.lit) {
            // It follows the balance: one coin less puts it out.
            ExchangeService::DoExchange(CurrencyType::Coin, -1, ExchangeMethod::ClampZero);
            EXPECT_FALSE(desk->indicatorObject->activeSelf());
        }
        SceneManager::LoadScene("Empty");
        Frames(2);
    }
}

TEST_F(IKInteractableTest, TheUpgradeIndicatorNeedsOneCoinMoreThanTheCheapestUpgrade) {
    ASSERT_NE(BootFloor(60, "2,3,4,5,6,7,8,9"), nullptr);
    LevelManager::Instance()->LoadLevel(2);
    Seconds(1.0f);
    auto* desk = Station<IKInteractable>("UpgradeManager");
    ASSERT_NE(desk, nullptr) << "the atelier's desk";
    EXPECT_EQ(desk->StationType(), StationType::Atelier);
    ASSERT_EQ(ExchangeService::GetValue(CurrencyType::Coin, 0), 60) << "the cheapest upgrades cost 60";
    EXPECT_FALSE(desk->indicatorObject->activeSelf()) << "60 coins do not light it";
    ExchangeService::DoExchange(CurrencyType::Coin, 1, ExchangeMethod::UnChecked);
    EXPECT_TRUE(desk->indicatorObject->activeSelf()) << "61 do";
    EXPECT_FALSE(desk->IsHireAffordable(100000)) << "the atelier's desk hires nobody";
}

TEST_F(IKInteractableTest, ItsPanelStaysOpenWhileSheStandsAndTheDeskWaitsThreeSecondsAfterItCloses) {
    ASSERT_NE(BootFloor(1000, "2,3,4"), nullptr);
    IKInteractable* desk = HireDesk();
    ASSERT_NE(desk, nullptr);
    StandAtDesk(desk);
    Seconds(0.5f);
    PanelManager* panels = PanelManager::Instance();
    ASSERT_TRUE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    EXPECT_TRUE(desk->IsPanelOpen());
    Joystick* stick = panels->GetJoystickFromGamePlayPanel();
    ASSERT_NE(stick, nullptr);
    EXPECT_FALSE(stick->IsDraggable()) << "the stick is frozen while a staff panel is up";

    panels->Hide(PopupType::HRBuyStaffPanel);
    EXPECT_TRUE(stick->IsDraggable());
    Seconds(2.5f);
    EXPECT_TRUE(desk->IsPanelOpen()) << "still ignoring her within the 3 s";
    EXPECT_FALSE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    Seconds(1.0f);
    EXPECT_FALSE(desk->IsPanelOpen()) << "the desk is free after the 3 s";
    EXPECT_FALSE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true))
        << "closed while she stood there, it stays closed";
    player->transform()->SetPosition(Vec3(0.0f, 0.0f, -3.0f));
    Seconds(0.5f);
    StandAtDesk(desk);
    Seconds(0.5f);
    EXPECT_TRUE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true)) << "stepping off and back opens it";

    // A pause closes it and frees the desk (once the 3 s have passed in play).
    World::Current().App().Raise(AppEventKind::Paused);
    Frames(1);
    EXPECT_FALSE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    World::Current().App().Raise(AppEventKind::Resumed);
    player->transform()->SetPosition(Vec3(0.0f, 0.0f, -3.0f));
    Seconds(3.5f);
    EXPECT_FALSE(desk->IsPanelOpen());

    // A level change while it is open closes it; the frozen stick comes back.
    StandAtDesk(desk);
    Seconds(0.5f);
    ASSERT_TRUE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    LevelManager::Instance()->LoadLevel(2);
    Seconds(1.0f);
    EXPECT_FALSE(panels->IsPanelShowed(PopupType::HRBuyStaffPanel, true));
    ASSERT_NE(panels->GetJoystickFromGamePlayPanel(), nullptr);
    EXPECT_TRUE(panels->GetJoystickFromGamePlayPanel()->IsDraggable());
}

}  // namespace
}  // namespace tt::test
