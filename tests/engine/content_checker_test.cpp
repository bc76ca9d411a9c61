// The content checker over the fixture folder: every broken file reported, the good ones not.
#include "engine/content_checker.h"

#include <set>

#include "content_test_components.h"

namespace tt::test {
namespace {

class ContentCheckerTest : public EngineTest {};

TEST_F(ContentCheckerTest, ReportsEachBrokenFileWithPathAndReasonAndNothingElse) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_TEST_FIXTURES) + "/Resources");
    EXPECT_GE(report.files, 22);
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
        bool found = false;
        for (const ContentProblem& p : report.problems)
            if (p.file == e.file && p.path == e.path && p.reason.find(e.reason) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << e.file << ": " << e.path << ": " << e.reason;
    }
    EXPECT_EQ(Resources::AssetRoot(), TT_ASSET_DIR) << "the asset root is restored";
}

}  // namespace
}  // namespace tt::test
