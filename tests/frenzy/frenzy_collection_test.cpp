// The frenzy collection as authored and as the content checker sees it: the
// real one holds both kinds, a copy with a repeated kind and a missing one is
// reported with both faults.
#include "frenzy/frenzy_collection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/level_collection.h"
#include "engine/content_checker.h"
#include "engine/resources.h"
#include "expansion/staff_collection.h"
#include "harness.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

class FrenzyCollectionTest : public EngineTest {};

TEST_F(FrenzyCollectionTest, TheAuthoredCollectionHoldsEachKindOnceForEveryFloor) {
    const FrenzyCollection* collection = Resources::Load<FrenzyCollection>(FrenzyCollection::PATH);
    ASSERT_NE(collection, nullptr);
    std::vector<std::string> problems;
    // Index gives the elements by kind and adds any faults it finds to problems, so both results
    // need checking.
    const auto index = collection->Index(problems);
    EXPECT_TRUE(problems.empty());
    // Fatal, so that the lookups by kind at the end do not run on an index that came up short.
    ASSERT_EQ(index.size(), 2u);
    for (const auto& [type, element] : index) {
        SCOPED_TRACE(EnumName(type));
        EXPECT_EQ(element->ActiveLevel, FrenzyElement::ANY_LEVEL)
            << "a new floor is covered without new content";
        EXPECT_GT(element->Duration, 0.0f);
        EXPECT_GT(element->ShowTime, 0.0f);
    }
    // The two kinds carry their effect in different fields: buffs for the staff rush, extra
    // parameters for the customer one.
    EXPECT_FALSE(index.at(FrenzyType::Tailor)->Buffs.empty());
    EXPECT_FALSE(index.at(FrenzyType::Customer)->ExtraParameters.empty());
}

// Each floor's staff rush boosts a kind of worker that floor hires: the shop's
// stockers, the atelier's tailors, the rooftop's finishers (tailors too).
TEST_F(FrenzyCollectionTest, EachFloorsStaffRushNamesAKindOfWorkerThatFloorHires) {
    const FrenzyCollection* frenzies = Resources::Load<FrenzyCollection>(FrenzyCollection::PATH);
    const LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    const StaffCollection* staff = Resources::Load<StaffCollection>(StaffCollection::PATH);
    ASSERT_TRUE(frenzies && levels && staff);
    // Floor 1 expects a different worker than floors 2 and 3, so a single element for any level
    // could not satisfy this table.
    const struct {
        int level;
        CharacterType rushed;
    } expected[] = {
        {1, CharacterType::ShoppingStaff}, {2, CharacterType::TailorStaff}, {3, CharacterType::TailorStaff}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.level);
        const FrenzyElement* rush = frenzies->ForLevel(FrenzyType::Tailor, e.level);
        ASSERT_NE(rush, nullptr);
        EXPECT_EQ(rush->CharacterType, e.rushed);
        EXPECT_FALSE(rush->Buffs.empty());
        // The customer frenzy has no version per floor, so asking for a given floor must fall back
        // to the element for any level.
        EXPECT_EQ(frenzies->ForLevel(FrenzyType::Customer, e.level)->ActiveLevel, FrenzyElement::ANY_LEVEL);
    }
    // Goes through the authored levels instead of the table above, so a floor added later is
    // checked without changing the test.
    for (const Level& level : levels->Levels) {
        SCOPED_TRACE(level.LevelId);
        const FrenzyElement* rush = frenzies->ForLevel(FrenzyType::Tailor, level.LevelId);
        ASSERT_NE(rush, nullptr) << "every floor has a staff rush";
        bool hired = false;
        // One matching worker on the floor is enough. The kinds are compared by their enum names,
        // not by value.
        for (const StaffData& worker : staff->StaffDatas)
            hired = hired || (worker.Level == level.LevelId &&
                              std::string_view(EnumName(worker.Type)) == EnumName(rush->CharacterType));
        EXPECT_TRUE(hired) << "a floor rushes workers it can hire";
    }
}

TEST_F(FrenzyCollectionTest, TheCheckerReportsARepeatedAndAMissingKind) {
    TempDir copy;
    // The whole resource tree is copied because CheckAll is given a folder, and the authored files
    // must stay untouched. Only the frenzy collection is then replaced in the copy.
    std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", copy / "Resources",
                          std::filesystem::copy_options::recursive);
    // Both elements are of kind Tailor, so the second one, index 1, is the repeat and Customer is
    // left without any.
    copy.Write("Resources/Configurations/FrenzyCollection.json",
               R"({"FrenzyElements": [{"Name": "A", "Type": "Tailor"}, {"Name": "B", "Type": "Tailor"}]})");
    const ContentReport report = ContentChecker::CheckAll(copy / "Resources");
    int found = 0;
    for (const ContentProblem& p : report.problems) {
        // Problems in other files are passed over, so the test depends only on the replaced
        // collection.
        if (p.file != "Configurations/FrenzyCollection.json") continue;
        ++found;
        EXPECT_EQ(p.path, "$.FrenzyElements");
        EXPECT_NE(p.reason.find("element 1 repeats kind Tailor"), std::string::npos) << p.reason;
        EXPECT_NE(p.reason.find("no element of kind Customer"), std::string::npos) << p.reason;
    }
    // Both faults must arrive in a single problem; reporting them separately would make this 2.
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace tt::test
