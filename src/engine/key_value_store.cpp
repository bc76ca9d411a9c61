/*
 * Picks the store that game code uses and implements the in-memory one, which serves whenever no
 * other is set.
 */
#include "engine/key_value_store.h"

namespace tt {

namespace {
KeyValueStore* current = nullptr;
MemoryKeyValueStore& Fallback() {
    static MemoryKeyValueStore store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    return current ? *current : Fallback();
}

// Nothing is copied between stores: values written to the memory store stay there and show again
// after a null.
void KeyValueStore::SetCurrent(KeyValueStore* store) {
    current = store;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    // A stored empty string is returned as it is, not replaced by the default.
    return it == values.end() ? std::string(defaultValue) : it->second;
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), std::string(value));
    else
        it->second = value;
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

}  // namespace tt
