// The content checker's walkable rule on a copy of every floor the game
// ships: each floor starts clean; a destination put outside the walls (where
// a customer once was sent) or a walkable surface that reaches past the side
// walls is reported, naming the floor and the object.
#include "ai/walkable_rule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json.h"
#include "harness.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

const char* FLOORS[] = {"Scenes/ShopFloor.json", "Scenes/AtelierFloor.json", "Scenes/RooftopFloor.json"};

class WalkableRuleTest : public EngineTest {
protected:
    WalkableRuleTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", copy / "Resources",
                              std::filesystem::copy_options::recursive);
    }
    std::string File(const std::string& rel) const { return copy / ("Resources/" + rel); }
    Json Read(const std::string& rel) const {
        std::ifstream in(File(rel));
        return Json::parse(in);
    }
    void Write(const std::string& rel, const Json& doc) const { std::ofstream(File(rel)) << doc.dump(1); }
    ContentReport Check() const { return ContentChecker::CheckAll(copy / "Resources"); }
    static int Mentions(const ContentReport& r, const std::string& file, const std::string& what) {
        int n = 0;
        for (const ContentProblem& p : r.problems)
            n += p.file == file && p.reason.find(what) != std::string::npos;
        return n;
    }
    TempDir copy;
};

TEST_F(WalkableRuleTest, EveryFloorKeepsItsDestinationsAndSurfaceInsideTheWalls) {
    const ContentReport clean = Check();
    for (const char* floor : FLOORS) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(Mentions(clean, floor, "walkable"), 0) << "the shipped floor is clean";
        const Json original = Read(floor);

        // A spot outside the left wall, as a customer's way out.
        Json stray = original;
        stray["objects"].push_back(Json{{"name", "Stray"},
                                        {"position", {-7.0, 0.0, 1.24}},
                                        {"components", {{{"type", "DestroyPoint"}}}}});
        Write(floor, stray);
        EXPECT_EQ(Mentions(Check(), floor,
                           "exit point 'Stray' at (-7.00, 0.00, 1.24) lies outside the walkable area"),
                  1);

        // An arcade reader's door outside the wall, as readers would come in by it.
        Json readerDoor = original;
        readerDoor["objects"].push_back(Json{{"name", "StraySpawner"},
                                             {"position", {-7.0, 0.0, 3.0}},
                                             {"components", {{{"type", "CustomerSpawner"}}}}});
        Write(floor, readerDoor);
        EXPECT_EQ(
            Mentions(Check(), floor,
                     "reader spawner 'StraySpawner' at (-7.00, 0.00, 3.00) lies outside the walkable area"),
            1);

        // The surface of old: 16 m wide for a 12.6 m floor.
        Json wide = original;
        bool widened = false;
        for (Json& object : wide["objects"])
            if (object.contains("components"))
                for (Json& c : object["components"])
                    if (c.value("type", "") == "NavSurface") c["Size"] = {16, 2, 26}, widened = true;
        ASSERT_TRUE(widened);
        Write(floor, wide);
        EXPECT_EQ(Mentions(Check(), floor, "reaches beyond the floor's side or back walls"), 1);
        Write(floor, original);
    }
}

}  // namespace
}  // namespace tt::test
