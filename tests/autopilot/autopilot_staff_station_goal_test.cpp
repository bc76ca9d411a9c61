// The autopilot on the real first floor with every tile up to the staff
// stations bought: she hires the shop workers the hire station offers as
// soon as she can pay one in full, the store keeps earning while she does,
// and the goals are added once.
#include "autopilot/autopilot_staff_station_goal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_tile_goal.h"
#include "autopilot/autopilot_goals_install.h"
#include "core/event_service.h"
#include "economy/upgrade_manager.h"
#include "expansion/staff_service.h"
#include "expansion/staff_station_fixture.h"

namespace tt::test {
namespace {

using AutopilotStaffTest = StaffStationTest;

TEST_F(AutopilotStaffTest, SheHiresTheWorkersOnOfferWhenSheCanPayThemAndTheStoreKeepsEarning) {
    StoreSave(
        R"({"Currency":{"Coin":400},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8]}})");
    ConfigurationService::Mutable().MoneyPerOneBale = 10;
    player = Boot();
    ASSERT_NE(player, nullptr);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    for (int twice = 0; twice < 2; ++twice) {
        pilot->AddGoal(AutopilotStaffStationGoal::MakeHire(), AutopilotGoalPriority::HireStaff);
        pilot->AddGoal(AutopilotStaffStationGoal::MakeUpgrade(), AutopilotGoalPriority::UpgradeStaff);
    }
    const auto named = [pilot](std::string_view name) {
        return std::count_if(pilot->Goals().begin(), pilot->Goals().end(),
                             [name](const AutopilotGoal& g) { return std::string_view(g.Name) == name; });
    };
    EXPECT_EQ(named(AutopilotStaffStationGoal::HIRE_NAME), 1);
    EXPECT_EQ(named(AutopilotStaffStationGoal::UPGRADE_NAME), 1);

    long earned = 0;
    EventService::Instance()->TotalEarnMoney.Subscribe([&earned](std::int32_t coins) { earned += coins; });
    StaffService* staff = StaffService::Instance();
    // 400 coins pay for Mia (300) at once; Leo (400) comes out of the sales, and the
    // 100 left over must not go on an upgrade while the hire station shows the next worker.
    ASSERT_TRUE(RunUntil([staff] { return staff->IsHired(101); }, 60.0f)) << "the first worker she can pay";
    EXPECT_FALSE(staff->IsHired(102));
    ASSERT_TRUE(RunUntil([staff] { return staff->IsHired(102); }, 600.0f)) << "the next one from her sales";
    EXPECT_EQ(UpgradeManager::Instance()->GetUpgradeLevel(1), 1) << "workers come before their upgrades";
    const long earnedByThen = earned;
    Seconds(120.0f);
    EXPECT_GT(earned, earnedByThen) << "the store keeps earning after the hires";
}

}  // namespace
}  // namespace tt::test
