// The tile ids a saved game may hold: every floor's tiles, read from the
// level collection's scenes (the saved tile list is one for all floors), and
// the boot's check that drops the others with one line. A collection with a
// floor whose scene is missing leaves the saved list whole.
#include "expansion/known_tile_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "economy/unlock_manager.h"
#include "engine/resources.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

class KnownTileIdsTest : public FloorTest {
protected:
    ~KnownTileIdsTest() override {
        Resources::SetAssetRoot(TT_ASSET_DIR);
        Resources::ClearCache();
    }
};

TEST_F(KnownTileIdsTest, EveryFloorsTilesAreKnownAndNothingElse) {
    const KnownTileIdSet& known = KnownTileIds::Get();
    EXPECT_EQ(known.incomplete, "");
    const struct {
        int id;
        bool known;
    } cases[] = {{2, true},   {10, true}, {21, true}, {26, true},  {31, true},  {35, true},
                 {-1, false}, {0, false}, {1, false}, {20, false}, {30, false}, {99, false}};
    for (const auto& c : cases) EXPECT_EQ(known.Has(c.id), c.known) << c.id;
}

// The shop floor loads; the atelier's and the rooftop's tiles are still known.
TEST_F(KnownTileIdsTest, TheBootDropsUnknownAndRepeatedTileIdsAndKeepsOtherFloors) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,77,21,3,31,-1,4000]}})");
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->ActiveLevelId, 1);
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile),
              (std::vector<int>{2, 3, 21, 31}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Unlock.ExpendTile holds 1 repeated id"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "Unlock.ExpendTile holds tile ids 77, -1, 4000 that no floor has; dropped"));
    int lines = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.find("no floor has") != std::string_view::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// A floor whose scene is missing would make its tiles look unknown.
TEST_F(KnownTileIdsTest, ACollectionWithAMissingSceneChecksNothing) {
    TempDir root;
    const auto resources = std::filesystem::path(root.Str()) / "Resources";
    std::filesystem::create_directories(resources / "Configurations");
    std::filesystem::create_directories(resources / "Scenes");
    std::ofstream(resources / "Scenes/Mini.json")
        << R"({"objects":[{"name":"Tile","components":[{"type":"TileExpendable","Id":5}]}]})";
    const struct {
        const char* levels;
        std::vector<int> after;
    } cases[] = {
        {R"([{"LevelId":1,"Order":0,"SceneName":"Mini"}])", {5}},
        {R"([{"LevelId":1,"Order":0,"SceneName":"Mini"},{"LevelId":2,"Order":1,"SceneName":"Gone"}])",
         {5, 6, 7}},
    };
    for (const auto& c : cases) {
        std::ofstream(resources / "Configurations/LevelCollection.json")
            << R"({"Levels":)" << c.levels << "}";
        Resources::SetAssetRoot(root.Str());
        Resources::ClearCache();
        std::vector<int> ids{5, 6, 7};
        KnownTileIds::DropUnknown(ids);
        EXPECT_EQ(ids, c.after) << c.levels;
    }
}

}  // namespace
}  // namespace tt::test
