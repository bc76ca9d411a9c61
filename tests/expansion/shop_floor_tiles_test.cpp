// The first floor's tiles as a new player meets them: only the first price
// sign shows, the money stack by the door pays for it, and buying it opens
// the ticket machine; the autopilot then opens the store tile by tile.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/shipped_prices.h"

namespace tt::test {
namespace {

using ShopFloorTilesTest = ExpansionTest;

// Looks among the closed tiles first and falls back to the full list, so a tile is found in either
// one. Empty references are skipped, and an id in neither list gives null, which callers must
// check before use.
Expendable* TileWithId(int id) {
    for (const Ref<Expendable>& e : ExpendManager::Instance()->GetAllCloseExpension())
        if (e && e->Id == id) return e.Get();
    for (const Ref<Expendable>& e : ExpendManager::Instance()->GetAllExpensions())
        if (e && e->Id == id) return e.Get();
    return nullptr;
}

// The steps depend on each other: the stack brings the balance to 120 coins, tile 2 takes them,
// and the balance returns to 0.
TEST_F(ShopFloorTilesTest, ANewGameShowsTheFirstSignAndTheMoneyStackPaysForIt) {
    player = Boot();
    ASSERT_NE(player, nullptr);
    Expendable* first = ExpendManager::Instance()->GetCloseExpendableWithId(2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->lockedPart->activeInHierarchy());
    EXPECT_EQ(first->costText->text(), fmt::format("{} $", TilePrice(2)));
    // Twelve bales for 120 coins means 10 coins a bale. Another price for tile 2 would break the
    // exact balances checked below, so the test stops here.
    ASSERT_EQ(TilePrice(2), 120) << "the tutorial's money stack (12 bales) pays the first tile";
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
    // Waits at most 1200 frames and stops as soon as the tile is bought; the two seconds after it
    // let the purchase settle before its effects are checked.
    for (int i = 0; i < 60 * 20 && !first->isExpended; ++i) Frames(1);
    Seconds(2.0f);
    EXPECT_TRUE(first->isExpended);
    EXPECT_EQ(Coins(), 0);
    const auto& sent = AnalyticsManager::Instance()->SentEvents();
    ASSERT_FALSE(sent.empty());
    // Finds the event by name rather than by position, since other events may have been sent as
    // well.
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

// Relies on the goal picking the cheapest open tile she can pay in full. The budget is set so that
// the last candidate, tile 10, stays out of reach by a single bale.
TEST_F(ShopFloorTilesTest, TheAutopilotBuysTheCheapestTileItCanPayInOrder) {
    // The shipped prices put tiles 3, 5, 4 in this order, then tile 10 as the
    // cheapest of what they open.
    const int t3 = TilePrice(3), t4 = TilePrice(4), t5 = TilePrice(5), t10 = TilePrice(10);
    // The expected purchase order rests on these prices, so a change in the shipped data stops the
    // test here instead of failing later with a puzzling order.
    ASSERT_LT(t3, t5);
    ASSERT_LT(t5, t4);
    ASSERT_LT(t4, t10);
    ASSERT_LT(t10, std::min({TilePrice(6), TilePrice(8)}));
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;  // no sales: she spends only what she has
    // The 12 bales of the stack pay tile 2; the rest pays 3, 5 and 4 and falls one bale short of 10.
    const int coins = t3 + t5 + t4 + t10 - 10;
    ASSERT_NE(BootWithCoins(coins), nullptr);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    // The same goal is added twice on purpose; the count below must be 1, so the second add may
    // not leave a duplicate.
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    EXPECT_EQ(std::count_if(pilot->Goals().begin(), pilot->Goals().end(),
                            [](const AutopilotGoal& g) { return std::string_view(g.Name) == "buy tile"; }),
              1);
    Seconds(150.0f);
    // The list is compared in purchase order, hence 5 before 4; sorted ids would fail here.
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile),
              (std::vector<int>{2, 3, 5, 4}));
    // Beyond the stack's money she had t3 + t5 + t4 + t10 - 10 coins. The three tiles take the
    // first three terms, which leaves t10 - 10.
    EXPECT_EQ(Coins(), t10 - 10);
    Expendable* next = TileWithId(10);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->lockedPart->activeInHierarchy());
    EXPECT_EQ(next->cost, t10) << "a tile she cannot pay in full is left untouched";
}

}  // namespace
}  // namespace tt::test
