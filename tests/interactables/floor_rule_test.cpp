// The content checker's rules for whole floors and the stairs between them,
// on a fixture of broken floors: a selling floor without makeup desks or a
// till, an id two floors share, stairs into a floor without the point she
// would arrive at, and stairs to a level whose scene is missing. The real
// floors keep every rule.
#include "interactables/floor_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "engine/content_checker.h"
#include "engine/resources.h"

namespace tt::test {
namespace {

// ProblemsOf narrows a finished report to one file's lines, and Has then looks for a fragment in
// them, so a test can tell which floor a problem was filed under.
class FloorRuleTest : public CoreTest {
protected:
    // The resource cache is shared by all tests, so it is emptied after each one: what was loaded
    // from the broken fixture must not still be there when the real floors are checked.
    ~FloorRuleTest() override { Resources::ClearCache(); }
    static std::vector<std::string> ProblemsOf(const ContentReport& report, const std::string& file) {
        std::vector<std::string> out;
        for (const ContentProblem& p : report.problems)
            if (p.file == file) out.push_back(p.Line());
        return out;
    }
    // A substring match, so an expected text can leave out the file name that Line() puts in
    // front. An empty list gives false.
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(FloorRuleTest, BrokenFloorsAreNamedWithTheirReason) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_TEST_FIXTURES) + "/floors/Resources");
    const std::vector<std::string> lower = ProblemsOf(report, "Scenes/Lower.json");
    const std::vector<std::string> upper = ProblemsOf(report, "Scenes/Upper.json");
    // Holds a reference to lower or upper, not a copy, so both lists must outlive the table.
    struct Expect {
        const std::vector<std::string>& lines;
        const char* text;
    };
    const Expect expected[] = {
        {lower, "customers come to this floor but it has no makeup desk"},
        {lower, "customers come to this floor but it has no till"},
        {lower, "station id 'shared_stairs' is used on level 2 (Upper) too"},
        {upper, "station id 'shared_stairs' is used on level 1 (Lower) too"},
        {upper, "stairs shared_stairs: they lead to Lower (level 1), which has no AscendingLadderSpawnPoint"},
        {upper, "stairs upper_stairs_up: GoingLevel 3 names scene 'Gone', which does not exist"},
    };
    for (const Expect& e : expected) EXPECT_TRUE(Has(e.lines, e.text)) << "missing: " << e.text;
    // Has is also false for a floor that was never checked, but the upper floor's expected lines
    // above show that this one was.
    EXPECT_FALSE(Has(upper, "makeup desk")) << "no customers come upstairs: it sells nothing";
    EXPECT_FALSE(Has(lower, "stairs shared_stairs: they lead"))
        << "the upper floor has the point for arrivals from below";
    // The missing scene is reported twice over: at the stairs that lead to it and at the level
    // collection that names it.
    EXPECT_TRUE(Has(ProblemsOf(report, "Configurations/LevelCollection.json"), "Gone"));
}

TEST_F(FloorRuleTest, IdsRepeatedOnOneFloorAreNamed) {
    ContentReport report;
    // Calls the rule directly, without loading a floor: station ids first, then tile ids. 'a' and
    // 901 each come back in third place, while 'b' and 902 appear once, so exactly two lines are
    // due.
    FloorRule::CheckIds("Scenes/Test.json", {{"a", "b", "a"}, {901, 902, 901}}, report);
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.Line());
    EXPECT_TRUE(Has(lines, "station id 'a' is used twice on this floor"));
    EXPECT_TRUE(Has(lines, "tile id 901 is used twice on this floor"));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FloorRuleTest, TheRealFloorsKeepEveryRule) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_ASSET_DIR) + "/Resources");
    for (const char* floor :
         {"Scenes/ShopFloor.json", "Scenes/AtelierFloor.json", "Scenes/RooftopFloor.json"}) {
        const std::vector<std::string> lines = ProblemsOf(report, floor);
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

}  // namespace
}  // namespace tt::test
