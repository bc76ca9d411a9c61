// RemoteConfigManager: values the publisher can change after release, read
// as strings from the remote store and converted to the caller's type, with
// the caller's default when a key is absent. A value that does not convert
// falls back to the default with one log line. The remote store here is a
// local source: remote-config.json beside the saved game (a JSON object of
// key -> string), loaded by the app at start. Persistent manager; main thread.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/json_text.h"

namespace tt {

// The store behind RemoteConfigManager: key -> string.
class RemoteConfigStore {
public:
    // Reads a remote-config.json; a missing file means no remote values; a
    // broken one logs one line and gives none.
    static void LoadFile(const std::string& path);
    static void Set(std::string key, std::string value);
    static void Clear();
    static std::optional<std::string> Get(std::string_view key);
};

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    TT_SINGLETON(RemoteConfigManager)

    static constexpr const char* FILE_NAME = "remote-config.json";

    std::string GetStringConfig(std::string_view key, std::string_view defaultValue) const;
    int GetIntConfig(std::string_view key, int defaultValue) const;
    bool GetBoolConfig(std::string_view key, bool defaultValue) const;
    float GetFloatConfig(std::string_view key, float defaultValue) const;
    std::vector<int> GetIntArrayConfig(std::string_view key, int defaultValue, char separator) const;
    std::vector<std::string> GetStringArrayConfig(std::string_view key, std::string_view defaultValue,
                                                  char separator) const;
    // The value parsed as JSON into T; nothing for an empty or unreadable text.
    template <class T>
    std::optional<T> GetCustomTypeConfig(std::string_view key, std::string_view defaultValue = "") const {
        std::string text = GetStringConfig(key, defaultValue);
        if (text.empty()) return std::nullopt;
        T value{};
        if (!FromJsonText(text, value, std::string("remote config \"") + std::string(key) + "\""))
            return std::nullopt;
        return value;
    }
};

}  // namespace tt
