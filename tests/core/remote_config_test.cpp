/*
 * Checks how RemoteConfigManager turns the text values in RemoteConfigStore into typed ones, and
 * that a missing or malformed value gives the caller's default. Values come in through Set or from
 * a file through LoadFile. A file that exists but cannot be used leaves one error line and also
 * clears the values held before, so the getters return to their defaults; a file that is not there
 * is no error.
 */
#include <fstream>

#include "core/core_fixture.h"
#include "core/level_collection.h"
#include "core/remote_config_manager.h"
#include "deep_json.h"
#include "engine/odd_files.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

class RemoteConfigTest : public CoreTest {
protected:
    RemoteConfigManager* Remote() { return RemoteConfigManager::Instance(); }
};

TEST_F(RemoteConfigTest, TypedReadsFallBackToTheDefault) {
    EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 0);
    RemoteConfigStore::Set("RateDayRange", "3");
    RemoteConfigStore::Set("Broken", "three");
    RemoteConfigStore::Set("Flag", "True");
    RemoteConfigStore::Set("Ratio", "0.25");
    RemoteConfigStore::Set("List", "1,2, 3");
    RemoteConfigStore::Set("BadList", "1,x");
    EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 3);
    EXPECT_EQ(Remote()->GetIntConfig("Broken", 7), 7);
    // Checked right after the first malformed read. The missing key read before it has logged
    // nothing, and the later bad reads are not part of this count.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "one line for the malformed value";
    EXPECT_TRUE(Remote()->GetBoolConfig("Flag", false));
    EXPECT_FALSE(Remote()->GetBoolConfig("Broken", false));
    EXPECT_FLOAT_EQ(Remote()->GetFloatConfig("Ratio", 1.0f), 0.25f);
    EXPECT_EQ(Remote()->GetIntArrayConfig("List", 0, ','), (std::vector<int>{1, 2, 3}));
    // One bad element discards the whole list: "1,x" gives the default 9 as a list of one, not {1}
    // or {1, 9}.
    EXPECT_EQ(Remote()->GetIntArrayConfig("BadList", 9, ','), (std::vector<int>{9}));
    EXPECT_EQ(Remote()->GetIntArrayConfig("Missing", 4, ','), (std::vector<int>{4}));
    // For string lists the default is itself a text, split at the same separator as a real value
    // would be.
    EXPECT_EQ(Remote()->GetStringArrayConfig("Missing", "a;b", ';'), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RemoteConfigTest, CustomTypesGiveNothingForEmptyOrBrokenText) {
    EXPECT_FALSE(Remote()->GetCustomTypeConfig<Level>("Upgrades").has_value());
    RemoteConfigStore::Set("Upgrades", "{not json");
    EXPECT_FALSE(Remote()->GetCustomTypeConfig<Level>("Upgrades").has_value());
    RemoteConfigStore::Set("Upgrades", R"({"LevelId":5,"SceneName":"X"})");
    // Level serves as a sample of a type that can be read from JSON; the key's name plays no part
    // in it.
    auto level = Remote()->GetCustomTypeConfig<Level>("Upgrades");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->LevelId, 5);
}

TEST_F(RemoteConfigTest, FileSource) {
    TempDir dir;
    std::string path = dir / "remote-config.json";
    RemoteConfigStore::LoadFile(path);  // missing: no values, no error
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    dir.Write("remote-config.json", R"({"RateDayRange":"2","Number":5})");
    RemoteConfigStore::LoadFile(path);
    EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 2);
    EXPECT_EQ(Remote()->GetIntConfig("Number", 1), 1) << "non-string values are ignored";
    dir.Write("remote-config.json", "[broken");
    RemoteConfigStore::LoadFile(path);
    // The 2 from the load before must not survive a broken file, so the default 0 comes back.
    EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    dir.Write("remote-config.json", DeepThenKey("Upgrades", "RateDayRange"));
    RemoteConfigStore::LoadFile(path);
    EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 0);
    // The log is not cleared between the loads, so the second unusable file brings the total to 2.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, path + ": not a JSON object of key -> string ($.Upgrades[0]"));
}

TEST_F(RemoteConfigTest, LinksDevicesAndHugeFilesGiveTheDefaultsWithOneLine) {
    TempDir dir;
    const std::string path = dir / "remote-config.json";
    for (const OddFile& odd : ODD_FILES) {
        // Set before each load, so that reading 0 afterwards shows the failed load removed a value
        // that was there.
        RemoteConfigStore::Set("RateDayRange", "7");
        ASSERT_TRUE(PlantOddFile(path, odd)) << odd.what;
        // Cleared after the file is planted, so the single error line counted below comes from
        // LoadFile or the read after it.
        Log::Clear();
        RemoteConfigStore::LoadFile(path);
        EXPECT_EQ(Remote()->GetIntConfig("RateDayRange", 0), 0) << odd.what;
        ASSERT_EQ(Log::Count(LogLevel::Error), 1) << odd.what;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, odd.reason)) << odd.what;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "defaults")) << odd.what;
    }
}

}  // namespace
}  // namespace tt::test
