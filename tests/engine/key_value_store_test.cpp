// Key-value stores: the file store never loses or tears the previous save.
#include "engine/key_value_store.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "deep_json.h"
#include "engine/file_key_value_store.h"
#include "engine/odd_files.h"
#include "harness.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Exercises the file-backed key-value store against a real temporary folder, then the choice of
// save folder and the process-wide current store. Values are set in memory and reach the disk on
// Flush, which goes through a temporary file, so the tests compare what the store says with what
// the folder holds. Opening a store also takes a lock on its folder and moves unreadable saves
// aside. For that reason several tests close one store, or use a new folder, before opening the
// next.
class FileStoreTest : public EngineTest {
protected:
    std::string Prefs() const { return dir.Read(FileKeyValueStore::FILE_NAME); }
    TempDir dir;
};

TEST_F(FileStoreTest, ValuesSurviveFlushAndReopen) {
    // Neither folder level exists yet, so the store has to create both.
    std::string saveDir = dir / "nested/save";
    {
        FileKeyValueStore store(saveDir);
        EXPECT_TRUE(fs::is_directory(saveDir)) << "the save folder is created";
        EXPECT_FALSE(store.HasKey("DataSave"));
        EXPECT_EQ(store.GetString("DataSave", "fresh"), "fresh");
        store.SetString("DataSave", R"({"Currency":{"Coin":250},"Note":"line\nbreak"})");
        store.SetString("Gone", "x");
        store.DeleteKey("Gone");
        EXPECT_TRUE(store.HasKey("DataSave"));
        EXPECT_FALSE(fs::exists(store.FilePath())) << "nothing reaches the disk before Flush";
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(fs::exists(store.TempPath()));
    }
    // The first store was destroyed with its block, which released the folder; a store opened
    // while it was alive would find the folder locked.
    FileKeyValueStore reopened(saveDir);
    EXPECT_EQ(reopened.GetString("DataSave"), R"({"Currency":{"Coin":250},"Note":"line\nbreak"})");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(FileStoreTest, FailedWritesNeverReplaceThePreviousSave) {
    FileKeyValueStore store(dir.Str());
    store.SetString("DataSave", "first");
    ASSERT_TRUE(store.Flush());
    // The bytes on disk, kept to show after both failures that the file did not change at all.
    const std::string saved = Prefs();

    // The temporary file cannot be created: its path is taken by a folder.
    const std::string taken = store.TempPath();
    fs::create_directory(taken);
    store.SetString("DataSave", "second");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Prefs(), saved);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the previous save is untouched"));
    EXPECT_TRUE(fs::is_directory(taken)) << "what sat at the name is left alone";
    EXPECT_NE(store.TempPath(), taken) << "the next write takes a new name";

    // The write starts but dies half-way (a full disk, a crash): a torn temporary file.
    store.SetTempWriter([](const std::string& path, std::string_view bytes, std::string& error) {
        // Really writes the first half of the bytes before reporting failure, so there is a torn
        // file on disk for Flush to clean up.
        std::string half(bytes.substr(0, bytes.size() / 2));
        std::string ignored;
        FileKeyValueStore::WriteAndSync(path, half, ignored);
        error = "No space left on device";
        return false;
    });
    // Fetched before Flush, because a failed write moves the store on to another temporary name.
    const std::string torn = store.TempPath();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Prefs(), saved);
    EXPECT_FALSE(fs::exists(torn)) << "the torn copy is not left behind";

    store.SetTempWriter(&FileKeyValueStore::WriteAndSync);
    // "second" was set once, before two failed flushes, and is not set again here: a failure must
    // leave the change pending.
    EXPECT_TRUE(store.Flush()) << "a later flush still writes what is pending";
    EXPECT_NE(Prefs().find("\"second\""), std::string::npos);
}

TEST_F(FileStoreTest, UnreadableSavesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Held in a named string because the table below keeps just a pointer to its characters.
    const std::string deep = DeepThenKey("Look", "DataSave");
    const Case cases[] = {
        {deep.c_str(), "is not valid JSON ($.Look[0][0][0]...[0][0][0][0]: nested deeper than 64 levels)"},
        {"{\"DataSave\": \"abc", "parse error"},
        {"[\"not\", \"an object\"]", "holds an array instead of an object"},
        {R"({"DataSave": 5})", "the value of 'DataSave' is an integer, not a string"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The folder is shared by all rounds and earlier copies stay in it, so the suffix rises
        // with each case: the third broken save becomes prefs.json.corrupt-3.
        ++n;
        // Clears the errors of the previous round, so the count of exactly one below belongs to
        // this case.
        Log::Clear();
        dir.Write(FileKeyValueStore::FILE_NAME, c.text);
        FileKeyValueStore store(dir.Str());
        EXPECT_FALSE(store.HasKey("DataSave")) << c.text;
        std::string aside =
            dir / (std::string(FileKeyValueStore::FILE_NAME) + ".corrupt-" + std::to_string(n));
        EXPECT_EQ(dir.Read(fs::path(aside).filename().string()), c.text)
            << "kept byte for byte, never overwritten";
        EXPECT_FALSE(fs::exists(store.FilePath()));
        ASSERT_EQ(Log::Count(LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason)) << Log::Lines().back().text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, aside));
    }
}

TEST_F(FileStoreTest, LeftoverTemporaryFileFromACrashIsIgnored) {
    dir.Write(FileKeyValueStore::FILE_NAME, R"({"DataSave": "good"})");
    // Both leftovers hold JSON cut off in mid-string. Reading either in place of the real file
    // would lose "good".
    for (const char* leftover : {".tmp", ".tmp-4242-7"})
        dir.Write(std::string(FileKeyValueStore::FILE_NAME) + leftover, R"({"DataSave": "hal)");
    FileKeyValueStore store(dir.Str());
    EXPECT_EQ(store.GetString("DataSave"), "good");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-4242-7"));
}

// A link planted where a temporary file goes must never carry the save
// outside the folder, whatever name the next write picks.
TEST_F(FileStoreTest, WritesNeverFollowALinkAtTheTemporaryName) {
    TempDir outside;
    // The target is never created, so the links dangle. If it exists later, a write went through
    // one of them.
    const std::string target = outside / "stolen.json";
    fs::create_symlink(target, dir / "prefs.json.tmp");
    FileKeyValueStore store(dir.Str());
    // Planted after the store is open, at the very name it will use next, so clearing old files on
    // opening cannot help.
    fs::create_symlink(target, store.TempPath());
    store.SetString("DataSave", "mine");
    EXPECT_FALSE(store.Flush()) << "the planted name is refused";
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(store.Flush()) << "the next write takes a fresh name";
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FileKeyValueStore::FILE_NAME, fs::path(store.FilePath()).filename());
    // symlink_status looks at the entry itself. A plain status call would follow a link and could
    // report a regular file at its far end.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.FilePath())));
    EXPECT_NE(Prefs().find("mine"), std::string::npos);
}

TEST_F(FileStoreTest, ASecondStoreOnTheSameFolderReadsAndWritesNothing) {
    dir.Write(FileKeyValueStore::FILE_NAME, R"({"DataSave": "first copy"})");
    FileKeyValueStore first(dir.Str());
    EXPECT_FALSE(first.LockedByAnother());
    {
        // A locked-out store sees no keys, even though the file holds one, and its Flush must fail
        // so that it cannot overwrite the first store's save.
        FileKeyValueStore second(dir.Str());
        EXPECT_TRUE(second.LockedByAnother());
        EXPECT_FALSE(second.HasKey("DataSave"));
        second.SetString("DataSave", "second copy");
        EXPECT_FALSE(second.Flush());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "in use by another running copy of the game"));
    }
    EXPECT_EQ(Prefs(), R"({"DataSave": "first copy"})");
    first.SetString("DataSave", "first again");
    EXPECT_TRUE(first.Flush());
    FileKeyValueStore later(dir.Str());
    // The second store has been destroyed by now, and its end must not have released a lock it
    // never held.
    EXPECT_TRUE(later.LockedByAnother()) << "the lock lasts as long as the first store";
}

TEST_F(FileStoreTest, AFolderWhereTheSaveShouldBeIsReportedAsSuch) {
    fs::create_directory(dir / FileKeyValueStore::FILE_NAME);
    FileKeyValueStore store(dir.Str());
    ASSERT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "prefs.json is a folder, not a save file"));
    // Treating the folder as a damaged save would give the player a misleading reason.
    EXPECT_FALSE(Log::Contains("parse error"));
    EXPECT_TRUE(fs::is_directory(dir / FileKeyValueStore::FILE_NAME)) << "not moved away as a broken save";
    store.SetString("DataSave", "x");
    // A folder cannot be replaced by the finished file, so the flush reports failure instead of
    // claiming a save.
    EXPECT_FALSE(store.Flush());
}

TEST_F(FileStoreTest, LinksDevicesAndHugeFilesAreSetAsideWithoutReadingThem) {
    // Each of these used to abort (bad_alloc) or hang the start for ever.
    for (const OddFile& odd : ODD_FILES) {
        // A new folder for each kind of file keeps one round's set-aside entry and lock away from
        // the next.
        TempDir folder;
        ASSERT_TRUE(PlantOddFile(folder / FileKeyValueStore::FILE_NAME, odd)) << odd.what;
        Log::Clear();
        FileKeyValueStore store(folder.Str());
        EXPECT_FALSE(store.HasKey("DataSave")) << odd.what;
        ASSERT_EQ(Log::Count(LogLevel::Error), 1) << odd.what;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, odd.reason))
            << odd.what << ": " << Log::Lines().back().text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "kept it as")) << odd.what;
        // Asks about the entry itself: for a link that points nowhere, plain exists would say
        // false even if the link were still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(store.FilePath()))) << odd.what << " moved aside";
        store.SetString("DataSave", "fresh");
        EXPECT_TRUE(store.Flush()) << odd.what << ": a fresh save is written";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.FilePath())));
    }
}

TEST(SaveDir, FlagThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, since setenv may invalidate what getenv returned. The old pointers serve
    // afterwards only to tell whether a variable was set.
    std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("HOME", "/home/me", 1);
    // Both variables are set at this point, so the flag is shown to win over them; the next lines
    // take away one source at a time.
    EXPECT_EQ(FileKeyValueStore::ResolveSaveDir("/flag"), "/flag");
    EXPECT_EQ(FileKeyValueStore::ResolveSaveDir(""), "/data/threadtill");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileKeyValueStore::ResolveSaveDir(""), "/home/me/.local/share/threadtill");
    if (oldXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (oldHome) setenv("HOME", home.c_str(), 1);
}

TEST(CurrentStore, IsAMemoryStoreUntilTheAppSetsOne) {
    // Clears whatever an earlier test may have set, so Current has to supply its own store.
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore& fallback = KeyValueStore::Current();
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&fallback), nullptr);
    MemoryKeyValueStore mine;
    KeyValueStore::SetCurrent(&mine);
    KeyValueStore::Current().SetString("k", "v");
    EXPECT_EQ(mine.GetString("k"), "v");
    EXPECT_TRUE(KeyValueStore::Current().Flush());
    EXPECT_EQ(mine.FlushCount(), 1);
    // The current store is held by pointer, so it must be reset before the local one goes out of
    // scope. The same fallback object then returns, not a new one.
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_EQ(&KeyValueStore::Current(), &fallback);
}

}  // namespace
}  // namespace tt::test
