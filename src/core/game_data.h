// GameData: the whole saved game, one plain record held by DataService and
// written as one JSON document. Every dictionary may be absent (a subsystem
// set it to nothing, or the document said null): readers must cope with a
// null map. Field order is the document's key order.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/currency_types.h"
#include "core/data_types.h"
#include "core/ordered_map.h"

namespace tt {

using SettingMap = OrderedMap<SettingType, int>;
using CurrencyMap = OrderedMap<CurrencyType, int>;
using StateMap = OrderedMap<StateType, int>;
// Owned inventory items are kept as their JSON records; the inventory manager reads them.
using InventoryMap = OrderedMap<InventoryType, std::vector<nlohmann::ordered_json>>;
using CollectableMap = OrderedMap<InventoryType, OrderedMap<int, int>>;
using UnlockMap = OrderedMap<InventoryType, std::vector<int>>;
using InteractionMap = OrderedMap<std::string, std::string>;
using SupplyMap = OrderedMap<SupplyType, std::string>;

struct GameData {
    std::optional<SettingMap> Setting = SettingMap{};
    std::optional<CurrencyMap> Currency = CurrencyMap{};
    std::optional<StateMap> State = StateMap{};
    std::optional<InventoryMap> Inventory = InventoryMap{};
    std::optional<CollectableMap> Collectable = CollectableMap{};
    std::optional<UnlockMap> Unlock = UnlockMap{};
    std::optional<InteractionMap> Interactions = InteractionMap{};
    std::optional<SupplyMap> Supplies = SupplyMap{};
    std::int32_t PlayerLevel = 0;

    bool operator==(const GameData&) const = default;
};

// What the last write made of each station record (key and escaped text),
// kept between writes by whoever writes often: a record that did not change
// is copied as it was, not escaped again. Main thread.
class RecordTextCache {
public:
    // Records escaped anew by the last write (the others were copied).
    std::size_t EscapedLastWrite() const { return escaped; }

private:
    friend class GameDataSerializer;
    struct Entry {
        std::string key, value, text;
    };
    std::vector<Entry> entries;
    std::size_t escaped = 0;
};

// The document form: compact JSON, keys in field order, enumeration keys by
// member name, integer keys as decimal digits, absent maps as null.
class GameDataSerializer {
public:
    static std::string Write(const GameData& data);
    // The same text into out, reusing its buffer (the autosave writes often).
    static void WriteInto(std::string& out, const GameData& data);
    // The same text, the station records through the cache.
    static void WriteInto(std::string& out, const GameData& data, RecordTextCache& records);
    // False with a reason when the text is not a readable saved game. Unknown
    // enumeration keys are skipped with a log line; missing keys keep defaults.
    static bool Read(const std::string& text, GameData& out, std::string& error);

private:
    static void Compose(std::string& out, const GameData& data, RecordTextCache* records);
};

}  // namespace tt
