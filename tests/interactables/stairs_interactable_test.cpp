// The stairs between the real shop floor and the atelier, taken by the real
// player with her real character data: she must face them and wait out the
// fill bar, arrives at the ladder point of the floor she goes to (never in
// reach of the stairs she came by), AI characters never take them, walking
// off cancels, and hired staff follow her floor exactly once each.
#include "interactables/stairs_interactable.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/spawn_manager.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "expansion/staff_service.h"
#include "interactables/interactor_sight.h"
#include "support/find_player.h"

namespace tt::test {
namespace {

constexpr const char* UP = "1D_shop_stairs_up";
constexpr const char* DOWN = "2D_atelier_stairs_down";
constexpr int STOCKER = 101;
constexpr int CASHIER = 102;

class StairsTest : public FloorTest {
protected:
    StairsTest() { ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f; }

    // Past the tutorial with every tile of the first floor bought (the stairs
    // stand on tile 9), these staff ids hired, playing this level.
    static std::string Save(const std::vector<int>& staff = {}, int activeLevel = 1) {
        std::string ids;
        for (int id : staff) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        return fmt::format(
            R"({{"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8,9,10],"Staff":[{}]}},)"
            R"("State":{{"ActiveLevel":{},"Level":2}}}})",
            ids, activeLevel);
    }
    // Helpers act on the current world, so one test can play a session in a
    // world of its own and restart in the fixture's.
    static void Step(int frames) { Loop::RunFrames(World::Current(), frames, 1.0f / 60.0f); }
    static void Wait(float seconds) { Loop::RunSeconds(World::Current(), seconds, 1.0f / 60.0f); }
    static void Press(Key key, bool down) { World::Current().Input().SetKey(key, down); }
    static GameObject* Player() { return FindPlayer(World::Current()); }
    static JoystickBrain* Brain() {
        GameObject* p = Player();
        return p ? p->GetComponent<JoystickBrain>() : nullptr;
    }
    static int ActiveLevel() { return LevelManager::Instance()->ActiveLevelId; }

    // Puts the character at the spot the stairs' range is measured from,
    // turned yawDegrees away from facing them.
    static void StandAt(GameObject* who, const StairsInteractable& stairs, float yawDegrees) {
        who->transform()->SetPosition(stairs.transform()->Position());
        who->transform()->SetRotation(stairs.transform()->Rotation() * math::Euler(0.0f, yawDegrees, 0.0f));
    }
    // Steps toward the stairs (the stairs rise along +z) until they load her, at most 2 s.
    static void WalkIntoStairs(StairsInteractable& stairs) {
        Press(Key::W, true);
        for (int i = 0; i < 120 && !stairs.IsLoadedFor(Brain()); ++i) Step(1);
        Press(Key::W, false);
    }
    Vec3 SpawnPointAt(SpawnPointType type) {
        auto* point =
            dynamic_cast<SaleswomanSpawnPoint*>(SpawnManager::Instance()->GetSpawnPointByType(type));
        return point ? point->transform()->Position() : Vec3(1e6f);
    }
    static float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
    static int LiveWorkers() {
        int n = 0;
        for (GameObject* go : World::Current().AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Staff")) ++n;
        return n;
    }
    // Takes the stairs by id from where she stands: facing them, then the fill bar.
    void TakeStairs(const char* id) {
        StairsInteractable* stairs = Station<StairsInteractable>(id);
        ASSERT_NE(stairs, nullptr) << id;
        StandAt(Player(), *stairs, 180.0f);
        Step(2);
        WalkIntoStairs(*stairs);
        Wait(1.0f);
    }
};

// Up and back down again: each leg starts where the last one arrived.
TEST_F(StairsTest, FacingTheStairsAndWaitingTheBarOutTakesHerToTheLadderPointOfTheOtherFloor) {
    StoreSave(Save().c_str());
    ASSERT_NE(Boot(), nullptr);
    struct Leg {
        const char* stairs;
        int fromLevel, toLevel;
        const char* scene;
        SpawnPointType arrival;
    };
    const Leg legs[] = {
        {UP, 1, 2, "AtelierFloor", SpawnPointType::DescendingLadderSpawnPoint},
        {DOWN, 2, 1, "ShopFloor", SpawnPointType::AscendingLadderSpawnPoint},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.stairs);
        StairsInteractable* stairs = Station<StairsInteractable>(leg.stairs);
        ASSERT_NE(stairs, nullptr);
        ASSERT_NE(Brain(), nullptr);
        EXPECT_EQ(stairs->GoingLevel, leg.toLevel);

        StandAt(Player(), *stairs, 180.0f);
        Seconds(2.0f);
        EXPECT_TRUE(Brain()->CheckInRange(stairs)) << "she stands in their range";
        EXPECT_FALSE(stairs->IsLoadedFor(Brain())) << "facing away she never sees the fill bar";
        EXPECT_FALSE(stairs->canInteractorSee);
        EXPECT_EQ(ActiveLevel(), leg.fromLevel);

        WalkIntoStairs(*stairs);
        EXPECT_TRUE(stairs->IsLoadedFor(Brain())) << "turning to face them starts the fill bar";
        EXPECT_TRUE(stairs->canInteractorSee);
        Seconds(1.0f);
        EXPECT_EQ(ActiveLevel(), leg.toLevel);
        EXPECT_EQ(SceneManager::ActiveSceneName(), leg.scene);
        EXPECT_EQ(SpawnManager::Instance()->SaleswomanSpawnPointType, leg.arrival);
        ASSERT_NE(Player(), nullptr);
        EXPECT_LT(FlatDistance(Player()->transform()->Position(), SpawnPointAt(leg.arrival)), 0.3f);
        EXPECT_EQ(LevelManager::Instance()->MaxLevel.LevelId, 2) << "going back down keeps the highest floor";

        // Arriving never sends her straight back.
        Seconds(3.0f);
        EXPECT_EQ(ActiveLevel(), leg.toLevel);
    }
}

// Leaving a floor while its till, its staff and customers are at work: the
// stations being unloaded start no new work, so the log stays clean.
TEST_F(StairsTest, LeavingABusyFloorStartsNoWorkOnItsStations) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1.0f;
    StoreSave(Save({STOCKER, CASHIER}).c_str());
    ASSERT_NE(Boot(), nullptr);
    for (int trip = 0; trip < 6; ++trip) {
        SCOPED_TRACE(trip);
        Wait(trip % 2 == 0 ? 25.0f + 3.0f * trip : 4.0f);
        Log::Clear();
        TakeStairs(trip % 2 == 0 ? UP : DOWN);
        Wait(1.0f);
        ASSERT_EQ(ActiveLevel(), trip % 2 == 0 ? 2 : 1);
        EXPECT_FALSE(Log::Contains("Coroutine couldn't be started"));
        EXPECT_FALSE(Log::Contains("Failed to delete Representational Object"));
    }
}

TEST_F(StairsTest, AICharactersNeverTakeTheStairs) {
    StoreSave(Save().c_str());
    ASSERT_NE(Boot(), nullptr);
    StairsInteractable* stairs = Station<StairsInteractable>(UP);
    ASSERT_NE(stairs, nullptr);
    for (PoolType pool : {PoolType::ShoppingStaff, PoolType::CashierStaff, PoolType::TailorStaff,
                          PoolType::CustomerNormal, PoolType::CustomerVip}) {
        SCOPED_TRACE(static_cast<int>(pool));
        GameObject* agent = PoolingSystem::Instance()->Create(pool, nullptr);
        ASSERT_NE(agent, nullptr);
        auto* interactor = agent->GetComponent<IInteractor>();
        ASSERT_NE(interactor, nullptr);
        StandAt(agent, *stairs, 0.0f);
        if (interactor->carryController()) {
            EXPECT_TRUE(InteractorSight::Sees(interactor, stairs->SeeArea.Get(), true)) << "it faces them";
        }
        EXPECT_FALSE(stairs->LoadInteraction(interactor));
        EXPECT_FALSE(stairs->IsLoadedFor(interactor));
        PoolingSystem::Instance()->Destroy(pool, agent);
    }
    Seconds(1.0f);
    EXPECT_EQ(ActiveLevel(), 1);
}

// Out of range before the bar is full, she stays, whether she turned away or
// was pushed back still facing the stairs (upstairs, where nothing stands in
// front of them).
TEST_F(StairsTest, LeavingTheirRangeWhileTheBarRunsCancelsTheTrip) {
    StoreSave(Save({}, 2).c_str());
    ASSERT_NE(Boot(), nullptr);
    StairsInteractable* stairs = Station<StairsInteractable>(DOWN);
    ASSERT_NE(stairs, nullptr);
    struct Case {
        const char* name;
        bool walks;  // else she is set back out of range, still facing them
    };
    for (const Case c : {Case{"walks off", true}, Case{"pushed back facing them", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Player(), nullptr);
        StandAt(Player(), *stairs, 180.0f);
        Frames(2);
        WalkIntoStairs(*stairs);
        ASSERT_TRUE(stairs->IsLoadedFor(Brain()));
        if (c.walks) {
            Press(Key::S, true);
            Seconds(1.0f);
            Press(Key::S, false);
        } else {
            Player()->transform()->SetPosition(stairs->transform()->Position() - Vec3(0.0f, 0.0f, 1.2f));
            ASSERT_TRUE(InteractorSight::Sees(Brain(), stairs->SeeArea.Get(), true));
        }
        Seconds(1.0f);
        ASSERT_EQ(ActiveLevel(), 2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor");
        EXPECT_FALSE(stairs->IsLoadedFor(Brain()));
        EXPECT_TRUE(stairs->isBroken);
    }
}

TEST_F(StairsTest, StairsToALevelThatDoesNotExistStayClosedWithOneLine) {
    StoreSave(Save().c_str());
    ASSERT_NE(Boot(), nullptr);
    StairsInteractable* stairs = Station<StairsInteractable>(UP);
    ASSERT_NE(stairs, nullptr);
    stairs->GoingLevel = 99;
    StandAt(Player(), *stairs, 180.0f);
    Frames(2);
    WalkIntoStairs(*stairs);
    Seconds(2.0f);
    EXPECT_FALSE(stairs->IsLoadedFor(Brain()));
    EXPECT_EQ(ActiveLevel(), 1);
    const auto lines = std::count_if(Log::Lines().begin(), Log::Lines().end(), [](const LogLine& l) {
        return l.text.find(UP) != std::string::npos && l.text.find("level 99") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
}

// The hired workers of the shop work there only: gone while she is upstairs,
// back once each when she comes down, and still hired after a restart.
TEST_F(StairsTest, HiredStaffStayOnTheirFloorAcrossAStairTripAndARestart) {
    StoreSave(Save({STOCKER, CASHIER}).c_str());
    auto onDuty = [](int expected) {
        EXPECT_EQ(LiveWorkers(), expected);
        for (int id : {STOCKER, CASHIER})
            EXPECT_EQ(StaffService::Instance()->GetOwnedStaff(id) != nullptr, expected > 0) << id;
    };
    {
        World session;
        SceneManager::LoadScene("Startup");
        Wait(0.5f);
        onDuty(2);

        TakeStairs(UP);
        ASSERT_EQ(ActiveLevel(), 2);
        onDuty(0);

        TakeStairs(DOWN);
        ASSERT_EQ(ActiveLevel(), 1);
        onDuty(2);
        Wait(2.0f);
        onDuty(2);
        session.App().Raise(AppEventKind::FocusLost);
        Step(1);
    }
    DataService::ResetForTests();
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(ActiveLevel(), 1);
    EXPECT_EQ(LevelManager::Instance()->MaxLevel.LevelId, 2);
    EXPECT_TRUE(StaffService::Instance()->IsHired(STOCKER));
    EXPECT_TRUE(StaffService::Instance()->IsHired(CASHIER));
    onDuty(2);
}

}  // namespace
}  // namespace tt::test
