// KeyValueStore: the device's key-value store (has-key, get, set, flush).
// Interim interface; the file and browser back ends plug in behind it.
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
    virtual bool Flush() = 0;

    // The store the game uses; a memory store until the app sets another.
    static KeyValueStore& Current();
    static void SetCurrent(KeyValueStore* store);
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view def = {}) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string(def) : it->second;
    }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    void DeleteKey(std::string_view key) override {
        auto it = values.find(key);
        if (it != values.end()) values.erase(it);
    }
    bool Flush() override {
        ++flushCount;
        return true;
    }
    int flushCount = 0;

private:
    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace tt
