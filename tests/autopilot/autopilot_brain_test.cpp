// The autopilot's choice of station on a small floor built in code, and the
// autopilot playing the real first floor through the player's joystick brain.
#include "autopilot/autopilot_brain.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autopilot/autopilot_goals_install.h"
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"
#include "interactables/station_fixture.h"

namespace tt::test {
namespace {

// Her hands hold three. A ticket source north of her, a shelf 3 m east and
// one 6 m west, each with room for six tickets.
class AutopilotChoiceTest : public StationTest {
protected:
    static constexpr int SHELF_CAPACITY = 6;

    AutopilotChoiceTest() {
        sourceData.Capacity = 8;
        sourceData.CollectableObjectId = SUPPLY;
        sourceData.InteractionRange = 1.5f;
        shelfData.Capacity = SHELF_CAPACITY;
        shelfData.CollectableObjectId = GLOVE;
        shelfData.InteractionRange = 1.5f;
        pilot = root->AddComponent<AutopilotBrain>();
    }

    // Ids are new every time: a station's stock is saved under its id.
    ContainerInteractable* Source(int owned, int productId = SUPPLY) {
        sourceData.CollectableObjectId = productId;
        ContainerInteractable* s =
            MakeContainer(fmt::format("Source{}", ++made), 8, owned, false, &sourceData);
        s->Fillers = {};
        s->Getters = {CharacterType::Saler};
        s->transform()->SetPosition(Vec3(0.0f, 0.0f, 5.0f));
        return s;
    }
    ContainerInteractable* Shelf(const char* name, int owned, float x) {
        ContainerInteractable* s =
            MakeContainer(fmt::format("{}{}", name, ++made), SHELF_CAPACITY, owned, false, &shelfData);
        s->gameObject()->SetName(name);
        s->transform()->SetPosition(Vec3(x, 0.0f, 0.0f));
        return s;
    }
    // One planning step; the direction she is sent off in.
    Vec2 Plan() {
        pilot->PlanNow();
        return pilot->MoveInput();
    }

    InteractionData sourceData;
    InteractionData shelfData;
    AutopilotBrain* pilot = nullptr;
    int made = 0;
};

TEST_F(AutopilotChoiceTest, PicksTheFirstGoalThatWantsAStationAndItsBestStation) {
    struct Case {
        const char* what;
        int inHands, sourceHolds, eastHolds, westHolds;
        const char* target;  // "" for none
        const char* goal;
    } cases[] = {
        {"empty hands go to the source", 0, 4, 0, 0, "Source", "fetch goods"},
        {"hands that can take more fetch before stocking", 1, 4, 0, 0, "Source", "fetch goods"},
        {"full hands stock the better shelf: the near one", 3, 4, 2, 0, "East", "stock goods"},
        {"a fuller near shelf loses to an empty far one", 3, 4, 4, 0, "West", "stock goods"},
        {"an empty source sends her to stock what she has", 1, 0, 0, 0, "East", "stock goods"},
        {"no more than the shelves can take is fetched", 2, 4, 5, 6, "East", "stock goods"},
        {"nothing to fetch for full shelves", 0, 4, 6, 6, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh floor for every case.
        for (Interactable* s :
             std::vector<Interactable*>(InteractionManager::Instance()->GetAllInteractables()))
            Object::Destroy(s->gameObject());
        controller->DropAllCarriedObjects();
        Frames(1);
        Source(c.sourceHolds)->gameObject()->SetName("Source");
        Shelf("East", c.eastHolds, 3.0f);
        Shelf("West", c.westHolds, -6.0f);
        GiveRaw(c.inHands);
        ASSERT_EQ(controller->GetCountByCarryPointType(CarryPointType::Hands), c.inHands);

        const Vec2 direction = Plan();
        Interactable* target = pilot->Target();
        EXPECT_EQ(target ? target->gameObject()->name() : std::string(), c.target);
        EXPECT_STREQ(pilot->GoalName(), c.goal);
        if (target) {
            // No walkable grid here: she heads straight for it.
            const Vec3 to = target->transform()->Position();
            EXPECT_NEAR(glm::dot(direction, glm::normalize(Vec2(to.x, to.z))), 1.0f, 1e-4f);
        } else {
            EXPECT_EQ(direction, Vec2(0.0f));
        }
    }
}

TEST_F(AutopilotChoiceTest, ItemsNoStationTakesAreLeftWhereTheyAre) {
    Source(4, GLOVE);
    Shelf("East", 0, 3.0f);
    Plan();
    EXPECT_EQ(pilot->Target(), nullptr) << "gloves have no shelf that a player fills";
}

// The one install gives the whole order; equal priorities keep the order they
// came in, and a goal is never listed twice.
TEST_F(AutopilotChoiceTest, GoalsStaySortedByPriorityInTheInstalledOrder) {
    InstallAutopilotGoals(*pilot);
    InstallAutopilotGoals(*pilot);
    AutopilotGoal first;
    first.Name = "first of equals";
    AutopilotGoal second = first;
    second.Name = "second of equals";
    EXPECT_TRUE(pilot->AddGoal(first, AutopilotGoalPriority::FetchGoods));
    EXPECT_TRUE(pilot->AddGoal(second, AutopilotGoalPriority::FetchGoods));
    EXPECT_FALSE(pilot->AddGoal(second, 0));
    std::vector<std::string> names;
    for (const AutopilotGoal& g : pilot->Goals()) names.emplace_back(g.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"tutorial",
                                               "accept frenzy",
                                               "collect money",
                                               "take stairs",
                                               "buy tile",
                                               "buy supply",
                                               "empty vending machine",
                                               "hire staff",
                                               "hire at the HR desk",
                                               "upgrade staff",
                                               "upgrade at the HR desk",
                                               "take the stairs to the upgrade desk",
                                               "collect atm",
                                               "serve queue",
                                               "fetch goods",
                                               "first of equals",
                                               "second of equals",
                                               "stock goods",
                                               "run machine",
                                               "watch ad",
                                               "wait at till"}));
}

TEST_F(AutopilotChoiceTest, AnEarlierGoalAddedLaterComesFirstAndTheOthersStay) {
    Source(4);
    Shelf("East", 0, 3.0f);
    ContainerInteractable* west = Shelf("West", 0, -6.0f);
    AutopilotGoal visitWest;
    visitWest.Name = "visit west";
    visitWest.Wants = [west](AutopilotBrain&, Interactable& s) { return &s == west; };
    pilot->AddGoal(std::move(visitWest), AutopilotGoalPriority::Tutorial - 1);
    Plan();
    EXPECT_EQ(pilot->Target(), west);
    EXPECT_STREQ(pilot->GoalName(), "visit west");

    // Walked up to it she stands; with the goal gone the built-in list takes over.
    root->transform()->SetPosition(Vec3(-5.5f, 0.0f, 0.0f));
    EXPECT_EQ(pilot->MoveInput(), Vec2(0.0f));
    EXPECT_TRUE(pilot->IsStanding());
    pilot->ClearGoals();
    InstallBuiltInAutopilotGoals(*pilot);
    Plan();
    EXPECT_STREQ(pilot->GoalName(), "fetch goods");
}

// ---- the real first floor ----

class AutopilotFloorTest : public FloorTest {
protected:
    // A store whose ticket machine, second shelf, rack and sewing line are bought.
    AutopilotFloorTest() { StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,5,6]}})"); }
    // Goods on (or flying onto) every station she fills: shelves, rack, the sewing machine's tray.
    int StockOnFilledStations() {
        int n = 0;
        for (Interactable* s : InteractionManager::Instance()->GetAllInteractables())
            if (auto* c = dynamic_cast<ContainerInteractable*>(s); c && c->IsFiller(CharacterType::Saler))
                n += c->ownedItemAmount + c->GetSlotCountByStateType(SlotState::Filling);
        return n;
    }
};

TEST_F(AutopilotFloorTest, CarriesTicketsFromTheMachinesTableToTheShelvesOnFoot) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ContainerInteractable* table = Station("TicketMachine1");
    ContainerInteractable* bin = Station("1D_shop_ticketbin1");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(bin, nullptr);
    // Only the machine's table gives tickets now.
    bin->gameObject()->SetActive(false);
    Seconds(7.0f);
    ASSERT_GE(table->ownedItemAmount, 2);
    auto* carry = player->GetComponent<CarryController>();
    const int stockBefore = StockOnFilledStations();

    auto* pilot = player->AddComponent<AutopilotBrain>();
    EXPECT_EQ(player->GetComponent<JoystickBrain>()->moveInputSource(), pilot);
    float longestStep = 0.0f;
    bool sawTable = false;
    Vec3 last = player->transform()->Position();
    for (int frame = 0; frame < 60 * 30 && carry->GetDroppedObjectCount(CollectableObjectType::Raw) < 3;
         ++frame) {
        Frames(1);
        const Vec3 now = player->transform()->Position();
        longestStep = std::max(longestStep, glm::length(Vec2(now.x - last.x, now.z - last.z)));
        last = now;
        sawTable = sawTable || pilot->Target() == table;
    }
    EXPECT_TRUE(sawTable);
    const int stocked = carry->GetDroppedObjectCount(CollectableObjectType::Raw);
    EXPECT_GE(stocked, 3);
    EXPECT_GE(carry->GetCollectedObjectCount(CollectableObjectType::Raw), stocked);
    EXPECT_EQ(StockOnFilledStations(), stockBefore + stocked) << "every ticket she put down is on a station";
    // She walked: one fixed step at 5 m/s is 0.1 m.
    EXPECT_LT(longestStep, 0.15f);
}

TEST_F(AutopilotFloorTest, RunsTheSewingMachineAndShelvesItsTrousers) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;  // no customers to serve or buy the trousers
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* machine = Station<ManifacturerInteractable>("1D_shop_sewing1");
    ContainerInteractable* shelf = Station("1D_shop_trousershelf1");
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(shelf, nullptr);
    auto* carry = player->GetComponent<CarryController>();
    player->AddComponent<AutopilotBrain>();
    for (int frame = 0; frame < 60 * 180 && shelf->ownedItemAmount < 2; ++frame) Frames(1);
    EXPECT_GE(machine->productsMade, 2);
    EXPECT_GE(shelf->ownedItemAmount, 2) << "the trousers reach their shelf";
    EXPECT_EQ(carry->GetDroppedObjectCount(CollectableObjectType::Products), shelf->ownedItemAmount);
}

TEST_F(AutopilotFloorTest, AFingerOnTheStickWinsAndTheAutopilotCarriesOnAfterwards) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    Seconds(0.5f);
    ASSERT_NE(pilot->Target(), nullptr);
    const Vec3 start = player->transform()->Position();
    world.Input().SetKey(Key::W, true);
    Seconds(1.0f);
    world.Input().SetKey(Key::W, false);
    const Vec3 pushed = player->transform()->Position();
    EXPECT_GT(pushed.z - start.z, 3.0f) << "straight ahead, as the stick says";
    EXPECT_NEAR(pushed.x, start.x, 0.3f);
    Seconds(1.0f);
    EXPECT_GT(glm::length(player->transform()->Position() - pushed), 2.0f) << "and off again on her own";

    // Switched off, she stands.
    Object::Destroy(pilot);
    Frames(1);
    EXPECT_EQ(player->GetComponent<JoystickBrain>()->moveInputSource(), nullptr);
    const Vec3 still = player->transform()->Position();
    Seconds(0.5f);
    EXPECT_LT(glm::length(player->transform()->Position() - still), 0.01f);
}

}  // namespace
}  // namespace tt::test

#include "../interactables/interaction_doubles.h"
#include "core/level_manager.h"
#include "interactables/stairs_interactable.h"

namespace tt::test {
namespace {

// An errand that ends right at the head of the atelier's stairs, facing them,
// never takes her off the floor, and no goal ever picks the stairs themselves.
TEST_F(AutopilotFloorTest, AnErrandAtTheHeadOfTheStairsNeverTakesHerOffTheFloor) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]},"State":{"ActiveLevel":2,"Level":2}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* stairs = Station<StairsInteractable>("2D_atelier_stairs_down");
    ASSERT_NE(stairs, nullptr);
    static InteractionData spot;
    spot.InteractionRange = 0.6f;
    TestStation* errand = MakeStation("errand", &spot, stairs->transform()->Position());
    errand->fillBar = false;  // the stairs' bar is the only one she waits for
    auto* pilot = player->AddComponent<AutopilotBrain>();
    player->transform()->SetPosition(stairs->transform()->Position());
    player->transform()->SetRotation(stairs->transform()->Rotation());

    // The stairs stand first and as near as the errand: a goal that takes anything still passes them by.
    pilot->ClearGoals();
    AutopilotGoal goal;
    goal.Name = "anything";
    goal.Wants = [](AutopilotBrain&, Interactable&) { return true; };
    pilot->AddGoal(goal, 0);
    pilot->MoveInput();
    EXPECT_EQ(pilot->Target(), errand);

    pilot->ClearGoals();
    goal.Name = "errand";
    goal.Wants = [errand](AutopilotBrain&, Interactable& station) { return &station == errand; };
    pilot->AddGoal(goal, 0);
    Seconds(10.0f);
    EXPECT_EQ(LevelManager::Instance()->ActiveLevelId, 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor");
}

}  // namespace
}  // namespace tt::test
