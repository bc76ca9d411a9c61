// The autopilot between the real floors: with the shop bought out she walks
// to the stairs, faces them and goes up; on a floor with things left to buy
// she stays; coming down follows what the floor below still sells. And the
// supply goal buys rolls at the desk through the panel's money path.
#include "autopilot/autopilot_climb_goal.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_supply_goal.h"
#include "autopilot/autopilot_goals_install.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "expansion/staff_service.h"
#include "interactables/supply_manager.h"
#include "support/find_player.h"
#include "support/shipped_prices.h"

namespace tt::test {
namespace {

constexpr const char* SHOP_TILES = "2,3,4,5,6,7,8,9,10";

class AutopilotClimbGoalTest : public FloorTest {
protected:
    AutopilotClimbGoalTest() {
        ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
        SupplyManager::ResetForTests();
        AutopilotClimbGoal::ForgetFloors();
    }
    ~AutopilotClimbGoalTest() override {
        SupplyManager::ResetForTests();
        AutopilotClimbGoal::ForgetFloors();
    }
    void Play(int level, const std::string& tiles, const std::string& staff, int coins,
              const std::string& extra = "") {
        StoreSave(fmt::format(R"({{{}"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[{}],"Staff":[{}]}},)"
                              R"("State":{{"ActiveLevel":{},"Level":{}}},"Currency":{{"Coin":{}}}}})",
                              extra, tiles, staff, level, level, coins)
                      .c_str());
    }
    AutopilotBrain* Pilot(GameObject* player, bool climbOnly) {
        auto* pilot = player->AddComponent<AutopilotBrain>();
        pilot->ClearGoals();
        if (climbOnly)
            pilot->AddGoal(AutopilotClimbGoal::Make(), AutopilotGoalPriority::ClimbStairs);
        else
            InstallAutopilotGoals(*pilot);
        return pilot;
    }
    int Level() { return LevelManager::Instance()->ActiveLevelId; }
};

// The shop is bought out but for its staff upgrades, which she cannot pay:
// once that has lasted IDLE_SECONDS she walks to the stairs, faces them and goes up.
TEST_F(AutopilotClimbGoalTest, WithNothingHereWithinReachSheTakesTheStairsUp) {
    Play(1, SHOP_TILES, "101,102,103", 0);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    Pilot(player, true);
    Seconds(5.0f);
    EXPECT_NE(AutopilotClimbGoal::CheapestOfferHere(), AutopilotClimbGoal::NOTHING_LEFT)
        << "upgrades are on sale";
    Seconds(static_cast<float>(AutopilotClimbGoal::IDLE_SECONDS) - 10.0f);
    EXPECT_EQ(Level(), 1) << "she waits a while for the money to come";
    Seconds(40.0f);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor");
}

TEST_F(AutopilotClimbGoalTest, WithSomethingAffordableLeftSheStays) {
    // Tile 10 is still for sale and she can pay it.
    Play(1, "2,3,4,5,6,7,8,9", "101,102,103", TilePrice(10) + 450);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(AutopilotClimbGoal::CheapestOfferHere(), TilePrice(10));
    Pilot(player, true);
    Seconds(static_cast<float>(AutopilotClimbGoal::MIN_STAY_SECONDS + 30.0));
    EXPECT_EQ(Level(), 1);
}

// Every staff upgrade at its last level, the atelier bought but for its
// stairs up (tile 26). She saw the shop with its tailor for hire, then went
// up; her brain is made anew with her body upstairs. With coins between the
// tailor's price and the stairs' she comes back down for the tailor, unless
// he was hired meanwhile and the shop sells nothing more; short of the
// tailor's price she stays.
struct ComeBackCase {
    const char* name;
    bool hireTailorMeanwhile;
    bool coinsForTheTailor;
    int expectedLevel;
};

class AutopilotComeBackTest : public AutopilotClimbGoalTest,
                              public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(AutopilotComeBackTest, SheComesBackDownForWhatTheFloorBelowSellsNow) {
    const ComeBackCase& c = GetParam();
    const int tailor = HirePrice(104), stairsUp = TilePrice(26);
    ASSERT_LT(tailor + 20, stairsUp) << "the shop's tailor must be cheaper than the atelier's last tile";
    const int coins = c.coinsForTheTailor ? tailor + 10 : tailor - 10;
    Play(1, std::string(SHOP_TILES) + ",21,22,23,24,25", "101,102,103,201,202,203,204,205", coins,
         R"("Collectable":{"Upgrade":{"1":9,"2":9,"3":9,"11":9,"12":9,"13":9,"21":9,"22":9}},)");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    Pilot(player, true);
    Seconds(2.0f);
    if (c.hireTailorMeanwhile) StaffService::Instance()->HireStaff(104);
    LevelManager::Instance()->LoadLevel(2);
    Seconds(0.5f);
    ASSERT_EQ(Level(), 2);
    GameObject* upstairs = FindPlayer(world);
    ASSERT_NE(upstairs, nullptr);
    Pilot(upstairs, true);
    Seconds(static_cast<float>(AutopilotClimbGoal::MIN_STAY_SECONDS) + 40.0f);
    EXPECT_EQ(Level(), c.expectedLevel);
}

INSTANTIATE_TEST_SUITE_P(Floors, AutopilotComeBackTest,
                         ::testing::Values(ComeBackCase{"TailorAffordableBelow", false, true, 1},
                                           ComeBackCase{"TailorNotAffordable", false, false, 2},
                                           ComeBackCase{"TailorHiredMeanwhile", true, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotClimbGoalTest, AtTheSupplyDeskSheBuysTheRollsThatRunLow) {
    Play(2, std::string(SHOP_TILES) + ",21", "", 600);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    while (SupplyManager::RequestSupply(SupplyType::RedRoll, 1)) {
    }
    const int cost = SupplyManager::GetFillCost(SupplyType::RedRoll);
    const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    pilot->ClearGoals();
    pilot->AddGoal(AutopilotBuySupplyGoal::Make(), AutopilotGoalPriority::BuySupply);
    Seconds(30.0f);
    EXPECT_GE(SupplyManager::GetStock(SupplyType::RedRoll), AutopilotBuySupplyGoal::LOW_STOCK_ROLLS);
    const int paid = coins - ExchangeService::GetValue(CurrencyType::Coin, 0);
    EXPECT_GE(paid, 0);
    // The first fill is free; the rack draws the stock down again, so she may come back for a paid one.
    EXPECT_EQ(cost, 0);
    EXPECT_EQ(paid % (SupplyManager::GetFillCost(SupplyType::RedRoll)), 0)
        << "whole fills at the panel's price";
}

}  // namespace
}  // namespace tt::test
