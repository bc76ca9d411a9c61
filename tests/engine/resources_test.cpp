// Resources: load once per type and path, fail once with file, JSON path and reason.
#include "engine/resources.h"

#include "content_test_components.h"
#include "deep_json.h"
#include "engine/blueprint.h"
#include "temp_dir.h"

// A folder typed one way with one file in it typed another.
TT_REGISTER_ASSET_FOLDER(tt::test::TestSettings, "TypedFolder/")
TT_REGISTER_ASSET(tt::Blueprint, "TypedFolder/Exact")

namespace tt::test {
namespace {

// Runs Resources against a temporary folder in place of TT_ASSET_DIR: a test writes small JSON or
// text files under Resources/, loads them by path and reads back the result and the log. Answers
// stay cached until ClearCache, failed ones included, so a test that rewrites a file must clear
// the cache before it can see the new text. The folder typing test loads nothing and relies on the
// two registrations above the namespace.
class ResourcesTest : public EngineTest {
protected:
    ResourcesTest() { Resources::SetAssetRoot(dir.Str()); }
    // This body runs before dir is destroyed, so the root is already back on TT_ASSET_DIR when the
    // folder goes.
    ~ResourcesTest() override { Resources::SetAssetRoot(TT_ASSET_DIR); }
    TempDir dir;
};

TEST_F(ResourcesTest, LoadsOnceAndKeepsTheInstanceForTheRun) {
    dir.Write("Resources/Configurations/Game.json", R"({"Lives": 7, "Levels": [4]})");
    TestSettings* first = Resources::Load<TestSettings>("Configurations/Game");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Lives, 7);
    EXPECT_EQ(first->Title, "untitled") << "fields the file leaves out keep their defaults";
    EXPECT_EQ(first->Levels, (std::vector<int>{4}));

    dir.Write("Resources/Configurations/Game.json", R"({"Lives": 1})");
    EXPECT_EQ(Resources::Load<TestSettings>("Configurations/Game"), first) << "read once, then cached";
    EXPECT_EQ(first->Lives, 7);
    // Both sides become void pointers because pointers to the two asset types cannot be compared
    // directly.
    EXPECT_NE(static_cast<void*>(Resources::Load<Blueprint>("Configurations/Game")),
              static_cast<void*>(first))
        << "the cache is per type";

    Resources::ClearCache();
    TestSettings* again = Resources::Load<TestSettings>("Configurations/Game");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Lives, 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingPathLogsOneErrorNamingItAndAnswersNull) {
    EXPECT_EQ(Resources::Load<TestSettings>("Configurations/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<TestSettings>("Configurations/Nope"), nullptr);
    // Read before the '../outside' load below, so the count covers just the two identical loads.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "a failed path is not retried or reported again";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'Configurations/Nope'"));
    EXPECT_EQ(Resources::Load<TestSettings>("../outside"), nullptr);
}

TEST_F(ResourcesTest, BrokenAssetsFailWithFilePathAndReasonOnOneLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const std::string deep = DeepThenKey("Levels", "Lives");
    const Case cases[] = {
        {deep.c_str(),
         "Configurations/A.json: $.Levels[0][0][0]...[0][0][0][0]: nested deeper than 64 levels"},
        {R"({"Lives": 2,})", "Configurations/A.json: $: parse error at line 1"},
        {R"({"Lives": "two"})", "Configurations/A.json: $.Lives: expected a number, got a string"},
        {R"({"Levels": [1, true]})",
         "Configurations/A.json: $.Levels[1]: expected a number, got true or false"},
        {R"({"Mode": "Asleep"})", "Configurations/A.json: $.Mode: unknown member 'Asleep'"},
        {R"({"Lifes": 2})", "Configurations/A.json: $.Lifes: unknown field 'Lifes'"},
        {R"([1, 2])", "Configurations/A.json: $: expected an object, got an array"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // Every case reuses the path Configurations/A, and a failed path is remembered; without
        // this the second case would get the first one's null and log nothing.
        Resources::ClearCache();
        dir.Write("Resources/Configurations/A.json", c.text);
        EXPECT_EQ(Resources::Load<TestSettings>("Configurations/A"), nullptr) << c.text;
        ASSERT_EQ(Log::Count(LogLevel::Error), 1) << c.text;
        // rfind from position 0 is a starts-with check, so a case may give just the start of its
        // message, as the parse error does.
        EXPECT_EQ(Log::Lines().back().text.rfind(c.line, 0), 0u) << Log::Lines().back().text;
    }
}

TEST_F(ResourcesTest, TextFilesAndTheAssetRootSetting) {
    dir.Write("Resources/Text/Credits.txt", "made with care\n");
    EXPECT_EQ(Resources::LoadText("Text/Credits.txt").value_or(""), "made with care\n");
    EXPECT_FALSE(Resources::LoadText("Text/None.txt").has_value());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Text/None.txt"));
    EXPECT_EQ(Resources::ResourcesDir(), dir.Str() + "/Resources");
    Resources::SetAssetRoot(dir.Str() + "/");
    EXPECT_EQ(Resources::AssetRoot(), dir.Str());
}

TEST_F(ResourcesTest, AFolderTypesItsFilesAndAnExactPathWins) {
    // The address of a CheckAsset instantiation stands for its type, so comparing pointers tells
    // which type a path was given.
    const Resources::AssetCheck settings = &Resources::CheckAsset<TestSettings>;
    EXPECT_EQ(Resources::FindAssetCheck("TypedFolder/Any"), settings);
    EXPECT_EQ(Resources::FindAssetCheck("TypedFolder/Exact"), &Resources::CheckAsset<Blueprint>);
    // A folder covers only files directly inside it: not a subfolder, a longer folder name that
    // begins the same, or the folder's own name.
    for (const char* untyped : {"TypedFolder/Sub/Any", "TypedFolderX/Any", "TypedFolder", "Any", ""})
        EXPECT_EQ(Resources::FindAssetCheck(untyped), nullptr) << untyped;
    EXPECT_FALSE(Resources::RegisterAssetFolder("TypedFolder/", settings)) << "taken";
    EXPECT_FALSE(Resources::RegisterAssetFolder("NoSlash", settings));
    EXPECT_FALSE(Resources::RegisterAssetFolder("", settings));
    // The refused registration must leave nothing behind that a lookup could find.
    EXPECT_EQ(Resources::FindAssetCheck("NoSlash/Any"), nullptr);
}

}  // namespace
}  // namespace tt::test
