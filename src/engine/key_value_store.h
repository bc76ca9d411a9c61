// KeyValueStore: the device's small persistent string store (the saved game
// and preferences live here). The app creates the platform's store at start
// and makes it current; until then, and in tests, the current store is an
// in-memory one. Writes stay in memory until Flush, which puts everything on
// the device at once. Main thread; any phase (Flush belongs to quit/focus loss).
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace tt {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // True when everything set so far is safely stored.
    virtual bool Flush() = 0;

    // The store the game uses. Never null: a process-wide memory store unless
    // the app set its own.
    static KeyValueStore& Current();
    // Not owned; the caller keeps it alive while current. Null restores the memory store.
    static void SetCurrent(KeyValueStore* store);
};

// Keeps values for the life of the object; Flush only counts.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override {
        ++flushCount;
        return true;
    }
    int FlushCount() const { return flushCount; }
    void Clear() { values.clear(); }

private:
    std::map<std::string, std::string, std::less<>> values;
    int flushCount = 0;
};

}  // namespace tt
