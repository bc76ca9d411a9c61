// The frenzy collection as authored and as the content checker sees it: the
// real one holds both kinds, a copy with a repeated kind and a missing one is
// reported with both faults.
#include "frenzy/frenzy_collection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content_checker.h"
#include "engine/resources.h"
#include "harness.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

class FrenzyCollectionTest : public EngineTest {};

TEST_F(FrenzyCollectionTest, TheAuthoredCollectionHoldsEachKindOnceForEveryFloor) {
    const FrenzyCollection* collection = Resources::Load<FrenzyCollection>(FrenzyCollection::PATH);
    ASSERT_NE(collection, nullptr);
    std::vector<std::string> problems;
    const auto index = collection->Index(problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(index.size(), 2u);
    for (const auto& [type, element] : index) {
        SCOPED_TRACE(EnumName(type));
        EXPECT_EQ(element->ActiveLevel, FrenzyElement::ANY_LEVEL)
            << "a new floor is covered without new content";
        EXPECT_GT(element->Duration, 0.0f);
        EXPECT_GT(element->ShowTime, 0.0f);
    }
    EXPECT_FALSE(index.at(FrenzyType::Tailor)->Buffs.empty());
    EXPECT_FALSE(index.at(FrenzyType::Customer)->ExtraParameters.empty());
}

TEST_F(FrenzyCollectionTest, TheCheckerReportsARepeatedAndAMissingKind) {
    TempDir copy;
    std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", copy / "Resources",
                          std::filesystem::copy_options::recursive);
    copy.Write("Resources/Configurations/FrenzyCollection.json",
               R"({"FrenzyElements": [{"Name": "A", "Type": "Tailor"}, {"Name": "B", "Type": "Tailor"}]})");
    const ContentReport report = ContentChecker::CheckAll(copy / "Resources");
    int found = 0;
    for (const ContentProblem& p : report.problems) {
        if (p.file != "Configurations/FrenzyCollection.json") continue;
        ++found;
        EXPECT_EQ(p.path, "$.FrenzyElements");
        EXPECT_NE(p.reason.find("element 1 repeats kind Tailor"), std::string::npos) << p.reason;
        EXPECT_NE(p.reason.find("no element of kind Customer"), std::string::npos) << p.reason;
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace tt::test
