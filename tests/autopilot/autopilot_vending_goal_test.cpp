// The autopilot empties the vending machines on the real first floor: a
// machine with a few bales draws her there until it is empty; one with
// fewer than a walk is worth leaves her to her other errands.
#include "autopilot/autopilot_vending_goal.h"

#include <gtest/gtest.h>

#include <string>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goals_install.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "interactables/vending_interactable.h"

namespace tt::test {
namespace {

class AutopilotVendingGoalTest : public FloorTest {};

TEST_F(AutopilotVendingGoalTest, SheEmptiesAMachineWorthTheWalk) {
    struct Case {
        int bales;
        int left;
    };
    // Six bales are worth the walk and must all go. One bale below WORTH_A_WALK_BALES must leave
    // the machine untouched, so left equals bales in that row.
    for (const Case& c : {Case{6, 0}, Case{AutopilotVendingGoal::WORTH_A_WALK_BALES - 1,
                                           AutopilotVendingGoal::WORTH_A_WALK_BALES - 1}}) {
        SCOPED_TRACE(c.bales);
        // Declared inside the loop, so each case gets its own world, and the frames below are run
        // on process by name.
        World process;
        // The resets come before the new save and tuning are written, so the second case does not
        // inherit those of the first.
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        // The backslashes are literal characters of the raw string: the machine's record is JSON
        // held as a string inside the save's JSON, so its quotes must arrive escaped.
        const std::string record = R"({\"OwnedMoneyAmount\":)" + std::to_string(c.bales) +
                                   R"(,\"Capacity\":10,\"FeeAmount\":1,\"UpgradeDatas\":{\"0\":0,\"1\":0}})";
        StoreSave(
            (R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,10]},"Interactions":{"1D_shop_vending1":")" +
             record + R"("}})")
                .c_str());
        ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;  // the machine's bales are all there is
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        auto* machine = Station<VendingInteractable>("1D_shop_vending1");
        ASSERT_NE(machine, nullptr);
        ASSERT_EQ(machine->ownedItemAmount, c.bales);
        GameObject* player = nullptr;
        for (GameObject* go : process.AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Player")) player = go;
        ASSERT_NE(player, nullptr);
        auto* pilot = player->AddComponent<AutopilotBrain>();
        pilot->ClearGoals();
        pilot->AddGoal(AutopilotVendingGoal::Make(), AutopilotGoalPriority::EmptyVending);
        // Added twice on purpose: the second add must leave the list at one goal. The ClearGoals
        // before it makes that count exact.
        pilot->AddGoal(AutopilotVendingGoal::Make(), AutopilotGoalPriority::EmptyVending);
        EXPECT_EQ(pilot->Goals().size(), 1u);
        const int coins = ExchangeService::GetValue(CurrencyType::Coin);
        Loop::RunSeconds(process, 30.0f);
        EXPECT_EQ(machine->ownedItemAmount, c.left);
        // Ten coins for each bale taken: 6 to 0 adds 60, and an untouched machine adds nothing.
        EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), coins + (c.bales - c.left) * 10);
    }
}

}  // namespace
}  // namespace tt::test
