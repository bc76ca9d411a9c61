// Trips between the real floors: a floor without the arrival point the
// stairs chose lets her in by its entrance (one line), a customer boost
// survives the trip, and a round trip up and down the real stairs keeps
// every coin (a bale still flying onto her back included), tile, hire and
// station record of the floor she left.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "ai/customer_spawn_point.h"
#include "ai/spawn_manager.h"
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/floor_fixture.h"
#include "core/level_collection.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "economy/unlock_manager.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/stairs_interactable.h"

namespace tt::test {
namespace {

class FloorTripTest : public FloorTest {
protected:
    FloorTripTest() { ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f; }
    void Play(int level, int coins, const char* interactions = "{}") {
        StoreSave(
            fmt::format(
                R"({{"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8,9,10,21,22,23,24,25,26],)"
                R"("Staff":[]}},"State":{{"ActiveLevel":{},"Level":3}},"Currency":{{"Coin":{}}},)"
                R"("Interactions":{}}})",
                level, coins, interactions)
                .c_str());
    }
    GameObject* Player() {
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Player")) return go;
        return nullptr;
    }
    static int Coins() { return ExchangeService::GetValue(CurrencyType::Coin, 0); }
    int ActiveLevel() { return LevelManager::Instance()->ActiveLevelId; }
    // Stands her at the stairs facing them and waits out the fill bar.
    void TakeStairs(const char* id) {
        auto* stairs = Station<StairsInteractable>(id);
        ASSERT_NE(stairs, nullptr) << id;
        GameObject* p = Player();
        ASSERT_NE(p, nullptr);
        p->transform()->SetPosition(stairs->transform()->Position());
        p->transform()->SetRotation(stairs->transform()->Rotation());
        world.Input().SetKey(Key::W, true);
        for (int i = 0; i < 120 && !stairs->IsLoadedFor(p->GetComponent<JoystickBrain>()); ++i) Frames(1);
        world.Input().SetKey(Key::W, false);
        Seconds(1.5f);
    }
};

TEST_F(FloorTripTest, AFloorWithoutTheChosenArrivalPointLetsHerInByItsEntrance) {
    Play(2, 100);
    ASSERT_NE(Boot(), nullptr);
    // The rooftop only has the point for arrivals from below.
    Log::Clear();
    SpawnManager::Instance()->SaleswomanSpawnPointType = SpawnPointType::AscendingLadderSpawnPoint;
    LevelManager::Instance()->LoadLevel(3);
    Seconds(1.0f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "RooftopFloor");
    GameObject* p = Player();
    ASSERT_NE(p, nullptr) << "she is on the floor";
    auto* entrance = dynamic_cast<SaleswomanSpawnPoint*>(
        SpawnManager::Instance()->GetSpawnPointByType(SpawnPointType::EntranceSpawnPoint));
    ASSERT_NE(entrance, nullptr);
    EXPECT_LT(glm::length(p->transform()->Position() - entrance->transform()->Position()), 0.3f);
    int lines = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.find("she arrives at its EntranceSpawnPoint") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// A floor whose scene is missing: the stairs to it stay closed with one line and the game goes on.
TEST_F(FloorTripTest, StairsToALevelWithoutItsSceneStayClosed) {
    Resources::ClearCache();  // a fresh collection, its look-up maps not built yet
    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    ASSERT_NE(levels, nullptr);
    for (Level& level : levels->Levels)
        if (level.LevelId == 3) level.SceneName = "NoSuchRooftop";
    Play(2, 100);
    GameObject* player = Boot();
    if (!player) Resources::ClearCache();
    ASSERT_NE(player, nullptr);
    Log::Clear();
    TakeStairs("2D_atelier_stairs_up");
    TakeStairs("2D_atelier_stairs_up");
    EXPECT_EQ(ActiveLevel(), 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor");
    int lines = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.find("whose scene 'NoSuchRooftop' does not exist; they stay closed") !=
            std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    LevelManager::Instance()->LoadLevel(3);
    Seconds(0.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor") << "asked directly, the level is refused too";
    EXPECT_NE(Player(), nullptr);
    Resources::ClearCache();
}

TEST_F(FloorTripTest, ACustomerBoostOutlivesTheStairs) {
    Play(1, 100);
    ASSERT_NE(Boot(), nullptr);
    SpawnManager::Instance()->SetMaxCustomerMultiplier(2.0f);
    TakeStairs("1D_shop_stairs_up");
    ASSERT_EQ(ActiveLevel(), 2);
    auto* door = dynamic_cast<CustomerSpawnPoint*>(
        SpawnManager::Instance()->GetSpawnPointByType(SpawnPointType::CustomerSpawnPoint));
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->FrenzyMultiplier(), 2.0f);
}

TEST_F(FloorTripTest, ARoundTripKeepsEveryCoinTileHireAndRecord) {
    Play(1, 500);
    ASSERT_NE(Boot(), nullptr);
    Seconds(1.0f);
    auto* till = Station<CashRegisterInteractable>("shop_registerdesk");
    ASSERT_NE(till, nullptr);
    for (int i = 0; i < 5; ++i) till->AddItem(till->transform()->Position());
    Seconds(0.5f);
    const int coins = Coins();
    const auto tiles = UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile);
    const auto staff = UnlockManager::Instance()->GetUnlocks(InventoryType::Staff);

    // A bale picked up by the till is still in the air onto her back as she goes.
    CollectableObject bale = till->CreateObject(till->transform()->Position());
    CarryController* carry = Player()->GetComponent<CarryController>();
    ASSERT_NE(carry, nullptr);
    ASSERT_TRUE(carry->CarryObject(bale, 1.2f));
    TakeStairs("1D_shop_stairs_up");
    ASSERT_EQ(ActiveLevel(), 2);
    TakeStairs("2D_atelier_stairs_down");
    ASSERT_EQ(ActiveLevel(), 1);
    Seconds(1.0f);

    EXPECT_EQ(Coins(), coins + 10) << "the bale in the air counts once";
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile), tiles);
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::Staff), staff);
    auto* tillAgain = Station<CashRegisterInteractable>("shop_registerdesk");
    ASSERT_NE(tillAgain, nullptr);
    EXPECT_EQ(tillAgain->ownedItemAmount, 5) << "the till's pile waited for her";
}

}  // namespace
}  // namespace tt::test
