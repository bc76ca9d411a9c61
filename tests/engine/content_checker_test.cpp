// The content checker over the fixture folder: every broken file reported, the good ones not.
#include "engine/content_checker.h"

#include <filesystem>
#include <set>

#include "content_test_components.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

// Runs ContentChecker::CheckAll over a Resources folder and looks in the returned report for
// problems by file, JSON path and reason. The first fixture reads the test fixtures in place,
// where good and broken files sit side by side. The second copies the game's own Resources into a
// temporary folder, damages the copy, checks it again and searches the new report. Cases that
// share one copy put back what they changed before the next case runs, so a problem can be traced
// to a single edit.
class ContentCheckerTest : public EngineTest {};

TEST_F(ContentCheckerTest, ReportsEachBrokenFileWithPathAndReasonAndNothingElse) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_TEST_FIXTURES) + "/Resources");
    // A floor rather than an exact count, so adding a fixture does not fail the test. Without it,
    // a check that found no files would pass the loop over the good ones.
    EXPECT_GE(report.files, 22);
    // A set, because one file can have several problems and the loop below asks merely whether a
    // file was named at all.
    std::set<std::string> broken;
    for (const ContentProblem& p : report.problems) broken.insert(p.file);

    for (const char* good : {"Blueprints/Crate.json", "Blueprints/Shelf.json", "Blueprints/Dormant.json",
                             "Scenes/Shop.json", "Scenes/Street.json", "Configurations/TestSettings.json",
                             "Configurations/Untyped.json", "Broken/NestedBroken.json"})
        EXPECT_EQ(broken.count(good), 0u) << good << " is fine (NestedBroken's fault lies in WrongType.json)";

    struct Expected {
        const char* file;
        const char* path;
        const char* reason;
    };
    // File and path must match exactly, while the reason is a fragment of the message, so the
    // wording around it may change freely.
    const Expected expected[] = {
        {"Broken/UnknownComponent.json", "$.children[0].components[1].type",
         "unknown component type 'TestNope'"},
        {"Broken/UnknownField.json", "$.components[0].Cuont", "unknown field"},
        {"Broken/WrongType.json", "$.components[0].Count", "expected a number"},
        {"Broken/Malformed.json", "$", "parse error"},
        {"Broken/BadRef.json", "$.components[0].Target", "no object at 'Lid/Nope'"},
        {"Broken/BadRefType.json", "$.components[0].Mark", "lacks the referenced component"},
        {"Broken/MissingNested.json", "$.children[0].blueprint", "no blueprint"},
        {"Broken/SelfNested.json", "$.children[0].blueprint", "contains itself"},
        {"Broken/BadOverride.json", "$.overrides.components.TestMarker", "no component"},
        {"Broken/BadLayer.json", "$.layer", "unknown layer"},
        {"Checks/AwakeError.json", "$", "while building: TestProbe on"},
        {"Scenes/BrokenScene.json", "$.objects[1].components[0].type", "unknown component type"},
        {"Configurations/BadSettings.json", "$.Levels[1]", "expected a number"},
        {"Configurations/Malformed.json", "$", "parse error"},
    };
    for (const Expected& e : expected) {
        // Searches the whole report for the row, so the order in which problems are listed does
        // not matter.
        bool found = false;
        for (const ContentProblem& p : report.problems)
            if (p.file == e.file && p.path == e.path && p.reason.find(e.reason) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << e.file << ": " << e.path << ": " << e.reason;
    }
    // CheckAll was given a folder other than the game's asset root. If the root stayed changed
    // after the call, later tests in this process would load the wrong content.
    EXPECT_EQ(Resources::AssetRoot(), TT_ASSET_DIR) << "the asset root is restored";
}

// The real content in a scratch copy, broken one way per case: what would
// crash the game or run it empty must show up as a problem.
class RealContentCheckTest : public EngineTest {
protected:
    // The member named copy is already constructed when this body runs, although it is declared
    // last. It also hides the library function of that name, which is why std::filesystem::copy is
    // written out in full.
    RealContentCheckTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", copy / "Resources",
                              std::filesystem::copy_options::recursive);
    }
    std::string File(const std::string& rel) const { return copy / ("Resources/" + rel); }
    ContentReport Check() const { return ContentChecker::CheckAll(copy / "Resources"); }
    // rfind with position 0 is a prefix test: "$.children[" accepts a path with any index after
    // the bracket, and "$" accepts any path that starts at the root. The file must match exactly
    // and the reason may stand anywhere in the message.
    static bool Has(const ContentReport& r, const std::string& file, const std::string& pathStart,
                    const std::string& reason) {
        for (const ContentProblem& p : r.problems)
            if (p.file == file && p.path.rfind(pathStart, 0) == 0 &&
                p.reason.find(reason) != std::string::npos)
                return true;
        return false;
    }
    // Joins the report into one text for failure messages, so a failed lookup shows what was
    // reported instead.
    static std::string Lines(const ContentReport& r) {
        std::string s;
        for (const ContentProblem& p : r.problems) s += p.Line() + "\n";
        return s;
    }
    TempDir copy;
};

// The baseline for the tests below: they blame a problem on their own edit, which holds only while
// the untouched copy reports none.
TEST_F(RealContentCheckTest, TheCopyStartsClean) {
    EXPECT_TRUE(Check().problems.empty()) << Lines(Check());
}

TEST_F(RealContentCheckTest, EverySceneTheGameLoadsMustExist) {
    struct Case {
        const char* removed;
        const char* path;
        const char* reason;
    };
    // The problem is filed under LevelCollection.json, not under the absent scene. Level scenes
    // are pinned to the entry that names them, the start-up scene to the root "$".
    const Case cases[] = {
        {"Scenes/ShopFloor.json", "$.Levels[0].SceneName", "no scene Scenes/ShopFloor.json"},
        {"Scenes/RooftopFloor.json", "$.Levels[2].SceneName", "no scene Scenes/RooftopFloor.json"},
        {"Scenes/Startup.json", "$", "the start-up scene Scenes/Startup.json does not exist"},
    };
    for (const Case& c : cases) {
        const std::string file = File(c.removed);
        // Renamed rather than deleted, so the same file can be moved back after the check and each
        // case runs with exactly one scene missing.
        const std::string kept = file + ".kept";
        std::filesystem::rename(file, kept);
        ContentReport r = Check();
        EXPECT_TRUE(Has(r, "Configurations/LevelCollection.json", c.path, c.reason)) << c.removed << "\n"
                                                                                     << Lines(r);
        std::filesystem::rename(kept, file);
    }
}

// A new file in a typed folder is read as that folder's record with no list to
// extend; the makeup desk's own record type still wins in Interactions/.
TEST_F(RealContentCheckTest, NewFilesInTypedFoldersAreReadAsTheirRecord) {
    struct Case {
        const char* file;
        const char* text;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Interactions/NewStation.json", R"({"Capacity": "many"})", "$.Capacity", "expected a number"},
        {"Characters/NewCharacterData.json", R"({"MoveSpeed": 2, "Sped": 1})", "$.Sped", "unknown field"},
    };
    // Both files are in place before the single check, which lets the final count cover them
    // together.
    for (const Case& c : cases) copy.Write(std::string("Resources/") + c.file, c.text);
    ContentReport r = Check();
    for (const Case& c : cases) EXPECT_TRUE(Has(r, c.file, c.path, c.reason)) << c.file << "\n" << Lines(r);
    // Two files, two problems: an exact count also proves that "MoveSpeed" was accepted and that
    // the new files caused no complaint elsewhere.
    EXPECT_EQ(r.problems.size(), std::size(cases)) << Lines(r);
}

// Content the game cannot play right is an error naming the file, from the
// checker and from the game's own loading alike.
TEST_F(RealContentCheckTest, BrokenPricesCapacitiesIdsAndMissingAssetsAreNamed) {
    struct Case {
        const char* name;
        const char* file;
        void (*edit)(Json&);  // null: the file is removed
        const char* path;
        const char* reason;
    };
    // For the repeated id, entry 1 takes the id of entry 0 and the problem is expected on entry 1,
    // the later of the pair.
    const Case cases[] = {
        {"a negative vending capacity", "Interactions/VendingMachine.json",
         [](Json& d) { d["Capacity"] = -1; }, "$.Capacity", "may not be negative"},
        {"a negative vending price", "Interactions/VendingMachine.json",
         [](Json& d) { d["UpgradeItems"][0]["Prices"][0] = -100; }, "$.UpgradeItems[0].Prices[0]",
         "a price may not be negative"},
        {"a repeated staff id", "Configurations/StaffCollection.json",
         [](Json& d) { d["StaffDatas"][1]["Id"] = d["StaffDatas"][0]["Id"]; }, "$.StaffDatas[1].Id",
         "ids must be unique"},
        {"a negative staff price", "Configurations/StaffCollection.json",
         [](Json& d) { d["StaffDatas"][0]["UnlockCost"]["UnlockWithoutAd"] = -5; },
         "$.StaffDatas[0].UnlockCost", "a price may not be negative"},
        {"no staff collection", "Configurations/StaffCollection.json", nullptr, "$", "missing"},
        {"no paint shader", "Shaders/Paint/FillPaint.glsl", nullptr, "$", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(c.file);
        // Read before the damage, since both branches below destroy the text on disk. It is
        // written back at the end of the round, which also recreates a removed file.
        const std::string original = copy.Read(std::string("Resources/") + c.file);
        if (c.edit) {
            Json doc = Json::parse(original);
            c.edit(doc);
            // The dump lays the file out afresh, but apart from the edit its values are those of
            // the original.
            copy.Write(std::string("Resources/") + c.file, doc.dump(2));
        } else {
            std::filesystem::remove(file);
        }
        ContentReport r = Check();
        EXPECT_TRUE(Has(r, c.file, c.path, c.reason)) << Lines(r);
        copy.Write(std::string("Resources/") + c.file, original);
    }
    // Shows that the cases were undone completely, so no problem above was left over from an
    // earlier case.
    EXPECT_TRUE(Check().problems.empty()) << Lines(Check());
}

// All the oversized inputs are planted first; a single check must then come back and report each
// of them.
TEST_F(RealContentCheckTest, RunawayCountsAndNestingAreProblemsNotCrashes) {
    // A count that would have the cash register reserve billions of slots.
    std::string reg = copy.Read("Resources/Stations/CashRegister.json");
    const std::string authored = "\"InitialSlotCount\": 50";
    // The replacement depends on this exact text. Stopping here if the authored file has changed
    // keeps replace from throwing on npos.
    ASSERT_NE(reg.find(authored), std::string::npos);
    reg.replace(reg.find(authored), authored.size(), "\"InitialSlotCount\": 2000000000");
    copy.Write("Resources/Stations/CashRegister.json", reg);

    // 20,000 children, each inside the last.
    std::string deep;
    // Built as text: the openers, one empty object, then as many closers. With two rounds it would
    // read {"children": [{"children": [{}]}]}.
    for (int i = 0; i < 20000; ++i) deep += "{\"children\": [";
    deep += "{}";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    copy.Write("Resources/Level/Deep.json", deep);

    // Blueprints that each hold the next: deep without any deep file.
    for (int i = 0; i < 60; ++i)
        copy.Write("Resources/Level/Chain" + std::to_string(i) + ".json",
                   "{\"children\": [{\"blueprint\": \"Level/Chain" + std::to_string(i + 1) + "\"}]}");
    // An empty last link ends the chain of 61 files, so it fails for its depth and not for a
    // missing blueprint.
    copy.Write("Resources/Level/Chain60.json", "{}");

    // 300 copies of a blueprint with 300 children: 90,000 objects from two small files.
    std::string wide = "{\"children\": [", leaf = "{\"children\": [";
    // Both lists grow together, with a comma before every entry but the first. Wide.json names the
    // row 300 times and the row holds 300 empty children.
    for (int i = 0; i < 300; ++i) {
        wide += std::string(i ? ", " : "") + "{\"blueprint\": \"Level/WideRow\"}";
        leaf += std::string(i ? ", " : "") + "{}";
    }
    copy.Write("Resources/Level/Wide.json", wide + "]}");
    copy.Write("Resources/Level/WideRow.json", leaf + "]}");

    ContentReport r = Check();
    // The path is left open after "$.", so the test does not depend on where in the file the
    // register's component sits.
    EXPECT_TRUE(
        Has(r, "Stations/CashRegister.json", "$.", "2000000000 is above the limit of 10000 for a count"))
        << Lines(r);
    EXPECT_TRUE(Has(r, "Level/Deep.json", "$.children[0]", "nested deeper than 64 levels")) << Lines(r);
    // Named where the limit was reached: the 49th file down, the row that was one too many.
    EXPECT_TRUE(Has(r, "Level/Chain48.json", "$.children", "objects nested deeper than 48 levels"))
        << Lines(r);
    // 166 full rows give 49,800 children, so the limit of 50,000 is passed inside a row and not in
    // Wide.json itself. The prefix stops at the bracket to leave the index open.
    EXPECT_TRUE(Has(r, "Level/WideRow.json", "$.children[", "more than 50000 objects in one build"))
        << Lines(r);
}

}  // namespace
}  // namespace tt::test
