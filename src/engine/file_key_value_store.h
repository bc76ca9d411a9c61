// FileKeyValueStore: the desktop's key-value store, one JSON object of
// string values in <save dir>/prefs.json. Flush writes the whole object to a
// temporary file in the same folder, syncs it and renames it over the old
// file, so a crash or a failed write leaves the previous save intact. A
// prefs.json that does not parse is moved aside (prefs.json.corrupt-<n>),
// never overwritten, and the store starts empty. Made by the app at start,
// flushed on quit; main thread.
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

    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    // False (one error line, nothing replaced) when the file could not be written.
    bool Flush() override;

    const std::string& Directory() const { return directory; }
    std::string FilePath() const { return directory + "/" + FILE_NAME; }
    std::string TempPath() const { return FilePath() + ".tmp"; }

    // --save-dir when given, else $XDG_DATA_HOME/threadtill, else ~/.local/share/threadtill.
    static std::string ResolveSaveDir(std::string_view overrideDir);

    // Writes bytes to path and syncs them; replaceable so tests can make it fail.
    using TempWriter = bool (*)(const std::string& path, std::string_view bytes, std::string& error);
    void SetTempWriter(TempWriter writer) { tempWriter = writer; }
    static bool WriteAndSync(const std::string& path, std::string_view bytes, std::string& error);

private:
    void LoadFromDisk();
    bool MoveAside(std::string& asidePath);

    std::string directory;
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
    bool blocked = false;  // an unreadable save could not be moved aside: never write over it
    TempWriter tempWriter = &WriteAndSync;
};

}  // namespace tt
