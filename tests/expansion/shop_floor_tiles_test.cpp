// The first floor's tiles as a new player meets them: only the first price
// sign shows, the money stack by the door pays for it, and buying it opens
// the ticket machine; the autopilot then opens the store tile by tile.
#include <gtest/gtest.h>

#include <vector>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_tile_goal.h"
#include "autopilot/autopilot_goals_install.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "economy/unlock_manager.h"
#include "expansion_fixture.h"
#include "interactables/cpi_container_interactable.h"
#include "services/analytics_manager.h"

namespace tt::test {
namespace {

using ShopFloorTilesTest = ExpansionTest;

Expendable* TileWithId(int id) {
    for (const Ref<Expendable>& e : ExpendManager::Instance()->GetAllCloseExpension())
        if (e && e->Id == id) return e.Get();
    for (const Ref<Expendable>& e : ExpendManager::Instance()->GetAllExpensions())
        if (e && e->Id == id) return e.Get();
    return nullptr;
}

TEST_F(ShopFloorTilesTest, ANewGameShowsTheFirstSignAndTheMoneyStackPaysForIt) {
    player = Boot();
    ASSERT_NE(player, nullptr);
    Expendable* first = ExpendManager::Instance()->GetCloseExpendableWithId(2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->lockedPart->activeInHierarchy());
    EXPECT_EQ(first->costText->text(), "120 $");
    for (int id : {3, 4, 5, 6, 7, 8, 9}) {
        Expendable* tile = TileWithId(id);
        ASSERT_NE(tile, nullptr) << id;
        EXPECT_FALSE(tile->lockedPart->activeInHierarchy()) << id;
        EXPECT_EQ(tile->cost % 10, 0) << "prices are whole bales";
    }
    EXPECT_EQ(InteractionManager::Instance()
                  ->GetAllAvailableInteractables(
                      InteractableType::Container,
                      [](Interactable* s) { return s->InteractionId == "TicketMachine1"; })
                  .size(),
              0u)
        << "the ticket machine waits under its tile";

    auto* stack = Station<CPI_ContainerInteractable>("tutorial_money_container");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->ownedItemAmount, 12);
    player->transform()->SetPosition(stack->transform()->Position() + Vec3(0.0f, 0.0f, 0.8f));
    Seconds(5.0f);
    EXPECT_EQ(Coins(), 120);

    StandAt(first);
    for (int i = 0; i < 60 * 20 && !first->isExpended; ++i) Frames(1);
    Seconds(2.0f);
    EXPECT_TRUE(first->isExpended);
    EXPECT_EQ(Coins(), 0);
    const auto& sent = AnalyticsManager::Instance()->SentEvents();
    ASSERT_FALSE(sent.empty());
    const auto unlock = std::find_if(sent.begin(), sent.end(),
                                     [](const AnalyticsEvent& e) { return e.Name == "TileUnlock"; });
    ASSERT_NE(unlock, sent.end()) << "the purchase is reported";
    ASSERT_EQ(unlock->Parameters.Count(), 1u);
    const float* tileId = unlock->Parameters.Find("TileId");
    ASSERT_NE(tileId, nullptr);
    EXPECT_FLOAT_EQ(*tileId, 2.0f);
    ContainerInteractable* table = Station("TicketMachine1");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsAvailable());
    EXPECT_FALSE(TileWithId(3)->lockedPart->activeInHierarchy()) << "the rest wait for the tutorial";
}

TEST_F(ShopFloorTilesTest, TheAutopilotBuysTheCheapestTileItCanPayInOrder) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;  // no sales: she spends only what she has
    ASSERT_NE(BootWithCoins(1300), nullptr);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    EXPECT_EQ(std::count_if(pilot->Goals().begin(), pilot->Goals().end(),
                            [](const AutopilotGoal& g) { return std::string_view(g.Name) == "buy tile"; }),
              1);
    Seconds(150.0f);
    // 12 bales from the stack and 1300 coins: 120 + 150 + 250 + 300 + 400 = 1220, the next costs 500.
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile),
              (std::vector<int>{2, 3, 5, 4, 6}));
    EXPECT_EQ(Coins(), 1300 + 120 - 1220);
    Expendable* next = TileWithId(7);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->lockedPart->activeInHierarchy());
    EXPECT_EQ(next->cost, 500) << "a tile she cannot pay in full is left untouched";
}

}  // namespace
}  // namespace tt::test
