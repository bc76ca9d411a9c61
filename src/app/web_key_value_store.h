// WebKeyValueStore: the key-value store of the web build, kept in the
// browser's localStorage (keys prefixed "threadtill:"). localStorage writes
// are synchronous, so Flush has nothing left to do.
#pragma once
#ifdef __EMSCRIPTEN__
#include "engine/key_value_store.h"

namespace tt::app {

class WebKeyValueStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override { return available; }

private:
    bool available = true;
};

}  // namespace tt::app
#endif
