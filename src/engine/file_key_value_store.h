// FileKeyValueStore: the desktop's key-value store, one JSON object of
// string values in <save dir>/prefs.json. Flush writes the whole object to a
// fresh temporary file in the same folder (created exclusively, never through
// a link, a new name per write), syncs it and renames it over the old file,
// so a crash or a failed write leaves the previous save intact. A prefs.json
// that does not parse is moved aside (prefs.json.corrupt-<n>), never
// overwritten, and the store starts empty. The store holds an advisory lock
// on the save folder for its life: a second store on the same folder (another
// copy of the game) reads and writes nothing and says so (LockedByAnother).
// Made by the app at start, flushed on quit; main thread.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/key_value_store.h"

namespace tt {

class FileKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Creates directory when missing and reads what is saved there.
    explicit FileKeyValueStore(std::string directory);
    ~FileKeyValueStore() override;
    FileKeyValueStore(const FileKeyValueStore&) = delete;
    FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

    // Another store (another running copy of the game) holds the save folder:
    // this one loaded nothing and will write nothing. The app refuses to run.
    bool LockedByAnother() const { return lockedByAnother; }

    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    // False (one error line, nothing replaced) when the file could not be written.
    bool Flush() override;

    const std::string& Directory() const { return directory; }
    std::string FilePath() const { return directory + "/" + FILE_NAME; }
    // The temporary file the next write uses; every write gets a new one.
    std::string TempPath() const;

    // --save-dir when given, else $XDG_DATA_HOME/threadtill, else ~/.local/share/threadtill.
    static std::string ResolveSaveDir(std::string_view overrideDir);

    // Writes bytes to path and syncs them; replaceable so tests can make it fail.
    using TempWriter = bool (*)(const std::string& path, std::string_view bytes, std::string& error);
    void SetTempWriter(TempWriter writer) { tempWriter = writer; }
    static bool WriteAndSync(const std::string& path, std::string_view bytes, std::string& error);

private:
    void LockDirectory();
    void RemoveLeftoverTemporaryFiles();
    void LoadFromDisk();
    bool MoveAside(std::string& asidePath);

    std::string directory;
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
    bool blocked = false;  // an unreadable save could not be moved aside: never write over it
    bool lockedByAnother = false;
    int lockFd = -1;
    unsigned writeCount = 0;
    TempWriter tempWriter = &WriteAndSync;
};

}  // namespace tt
