/*
 * Drives LevelManager through the real floors and checks that the loaded scene, the level ids in
 * memory and the State values in the save agree. LoadLevel(-1) goes by the save and falls back to
 * the first level, while a positive id asks for that level directly. The scene changes only with
 * the next frame, so the tests run one before they look at it. The later tests use that gap to
 * check the order of events, the storing of station records and an object that hides itself after
 * a load.
 */
#include "core/level_manager.h"

#include "core/core_fixture.h"
#include "core/interactable_save_service.h"
#include "engine/scene_manager.h"

namespace tt::test {
namespace {

// The real level collection: ids 1, 2, 3 at orders 0, 1, 2.
class LevelManagerTest : public CoreTest {
protected:
    LevelManager* Levels() { return LevelManager::Instance(); }
    // Null if the save has no such entry, which tells a level that was never saved from one saved
    // with a value.
    const int* Saved(StateType t) { return DataService::GetData().State->Find(t); }
};

TEST_F(LevelManagerTest, FreshGameStartsOnOrderZeroAndSavesNothingAtStartUp) {
    Levels()->LoadLevel(-1);
    Frames(1);
    EXPECT_EQ(Levels()->MaxLevel.Order, 0);
    EXPECT_EQ(Levels()->ActiveLevelId, Levels()->MaxLevel.LevelId);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ShopFloor");
    EXPECT_EQ(Saved(StateType::Level), nullptr);
    EXPECT_EQ(Saved(StateType::ActiveLevel), nullptr);
    EXPECT_TRUE(Log::Contains("Level Loaded Active: 1 max: 1"));
}

TEST_F(LevelManagerTest, JumpingAheadRaisesTheHighestLevelByOneOrderOnly) {
    // A fresh game has order 0 as its highest. Level 3 has order 2 and becomes the active level at
    // once, but the highest moves only to order 1, which is level 2.
    Levels()->LoadLevel(3);
    Frames(1);
    EXPECT_EQ(Levels()->MaxLevel.LevelId, 2);
    EXPECT_EQ(*Saved(StateType::ActiveLevel), 3);
    EXPECT_EQ(*Saved(StateType::Level), 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "RooftopFloor");

    // Going back down keeps the highest level and saves the new active one.
    Levels()->LoadLevel(1);
    Frames(1);
    EXPECT_EQ(Levels()->MaxLevel.LevelId, 2);
    EXPECT_EQ(*Saved(StateType::ActiveLevel), 1);
}

TEST_F(LevelManagerTest, LevelUpStopsAtTheLastLevel) {
    EXPECT_TRUE(Levels()->LevelUp());
    // Two steps lead from order 0 to order 2, level 3. The third call finds nothing higher,
    // returns false and leaves the highest level as it is.
    EXPECT_TRUE(Levels()->LevelUp());
    EXPECT_EQ(Levels()->MaxLevel.LevelId, 3);
    EXPECT_FALSE(Levels()->LevelUp());
    EXPECT_EQ(Levels()->MaxLevel.LevelId, 3);
    Levels()->ResetLevel();
    EXPECT_EQ(Levels()->MaxLevel.Order, 0);
}

TEST_F(LevelManagerTest, SavedLevelThatNoLongerExistsFallsBackToTheFirst) {
    StoreSave(R"({"State":{"Level":42,"ActiveLevel":42}})");
    Levels()->LoadLevel(-1);
    Frames(1);
    EXPECT_EQ(Levels()->MaxLevel.Order, 0);
    EXPECT_EQ(Levels()->ActiveLevelId, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "saved level 42 no longer exists"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ShopFloor");
}

TEST_F(LevelManagerTest, EventsAroundEverySceneLoad) {
    std::vector<std::string> order;
    Levels()->BeforeLevelLoad.Subscribe(
        [&] { order.push_back("before:" + SceneManager::ActiveSceneName()); });
    Levels()->LevelLoaded.Subscribe([&] { order.push_back("loaded:" + SceneManager::ActiveSceneName()); });
    Levels()->LoadLevel(2);
    Frames(1);
    SceneManager::LoadScene("Empty");  // not a level: still counts as a level load
    Frames(1);
    // The name after "before:" is empty because no scene is loaded yet when the first event fires.
    // The scene loaded directly through SceneManager does not pass through LoadLevel, so it raises
    // only the loaded event.
    EXPECT_EQ(order, (std::vector<std::string>{"before:", "loaded:AtelierFloor", "loaded:Empty"}));
}

// A station of the level that is about to go away.
class Shelf : public Component, public ISaveableInteractable {
public:
    std::string ID() const override { return "shelf_1"; }
    std::string GetSerializedData() const override { return fmt::format("[{}]", items); }
    void OnEnable() override { InteractableSaveService::Instance()->AddSaveable(this); }
    void OnDestroy() override {
        // The service may already be gone when the object is destroyed, so it is asked for only
        // while it is available.
        if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    }
    int items = 0;
};

TEST_F(LevelManagerTest, StationRecordsSurviveALevelChange) {
    Levels()->LoadLevel(1);
    Frames(1);
    Levels()->LoadLevel(2);
    Frames(1);
    // Counted before the test's shelf is added. Loading the same floor again must come back to
    // this number, with the shelf gone and the floor's own stations registered anew.
    const std::size_t atelierStations = InteractableSaveService::Instance()->RegisteredCount();
    auto* shelf = GameObject::Create("shelf")->AddComponent<Shelf>();
    shelf->items = 7;
    Levels()->LoadLevel(2);
    EXPECT_EQ(*DataService::GetData().Interactions->Find("shelf_1"), "[7]") << "stored before the level goes";
    // LoadLevel has already stored "[7]", but the old scene lives until the frame ends. The
    // shelf's OnDestroy then calls RemoveSaveable, which stores it once more, now as "[3]".
    shelf->items = 3;  // changes until the end of the frame are still kept
    Frames(1);
    EXPECT_EQ(*DataService::GetData().Interactions->Find("shelf_1"), "[3]")
        << "stored again as it unregisters";
    EXPECT_EQ(InteractableSaveService::Instance()->RegisteredCount(), atelierStations)
        << "only the new floor's own stations are registered";
}

}  // namespace
}  // namespace tt::test

#include "core/game_starter.h"

namespace tt::test {
namespace {

TEST_F(LevelManagerTest, CloseOnLevelChangeHidesItsObjectAfterALevelLoads) {
    GameObject* keep = GameObject::Create("banner");
    // The banner has to outlive the scene change; otherwise it would go with the old scene and
    // there would be nothing left to check.
    GameObject::DontDestroyOnLoad(keep);
    keep->AddComponent<CloseOnLevelChange>();
    Levels()->LoadLevel(2);
    EXPECT_TRUE(keep->activeSelf()) << "not before the scene has loaded";
    Frames(1);
    EXPECT_FALSE(keep->activeSelf());
}

}  // namespace
}  // namespace tt::test
