// WebKeyValueStore: the browser's key-value store. The whole store is one
// JSON object of string values (the same form as the desktop's prefs.json)
// under one localStorage key, replaced in a single setItem on Flush, so a
// closed tab or a full quota leaves the previous save as it was. A value that
// does not parse is kept aside under "<key>.corrupt-<n>". Web build only; made
// by the web front end at start, flushed on pagehide; main thread.
#pragma once
#ifdef __EMSCRIPTEN__
#include <map>
#include <string>
#include <string_view>

#include "engine/key_value_store.h"

namespace tt {

class WebKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* STORAGE_KEY = "threadtill.prefs";

    WebKeyValueStore();

    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;

private:
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
    bool refused = false;  // the last Flush was refused
};

}  // namespace tt
#endif
