/*
 * Turns a GameData into compact JSON text and back. Writing appends straight to one string:
 * Compose emits the fields in a fixed order and hands most maps to a shared helper together with a
 * function that writes their values. Reading goes through a parsed JSON tree, where the helpers
 * throw ReadError with the path of the bad value and Read turns that into false and a message. The
 * caller's GameData is replaced only after the whole document has been read.
 */
#include "core/game_data.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "engine/json.h"
#include "engine/json_append.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace tt {

namespace {

// ---- writing ----
// Each value goes straight into the document text: no tree is built.
void AppendInt(std::string& out, long long v) {
    fmt::format_to(std::back_inserter(out), "{}", v);
}

// The caller keeps one flag per object, starting at true, so the comma goes before each key except
// the first. The value must be appended right after this returns.
void AppendKey(std::string& out, bool& first, std::string_view key) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, key);
    out.push_back(':');
}

// A number as a key, in decimal digits.
void AppendNumberKey(std::string& out, bool& first, int key) {
    // The longest int, -2147483648, takes 11 characters, so the key is never cut short.
    char digits[16];
    const auto end = fmt::format_to_n(digits, sizeof digits, "{}", key).out;
    AppendKey(out, first, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// A dictionary keyed by an enumeration: member names as keys, a member
// without a name by its number.
template <class E, class V, class F>
void AppendEnumMap(std::string& out, const std::optional<OrderedMap<E, V>>& map, F&& value) {
    // An absent map becomes null and an empty one becomes {}, and ReadEnumMap restores the same
    // two states.
    if (!map) {
        out.append("null");
        return;
    }
    out.push_back('{');
    bool first = true;
    for (auto& [k, v] : *map) {
        if (const char* name = EnumName(k); *name)
            AppendKey(out, first, name);
        else
            AppendNumberKey(out, first, static_cast<int>(k));
        value(out, v);
    }
    out.push_back('}');
}

template <class T, class F>
void AppendList(std::string& out, const std::vector<T>& list, F&& element) {
    out.push_back('[');
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out.push_back(',');
        element(out, list[i]);
    }
    out.push_back(']');
}

void AppendIntList(std::string& out, const std::vector<int>& list) {
    AppendList(out, list, AppendInt);
}

void AppendItems(std::string& out, const std::vector<Json>& items) {
    AppendList(out, items, AppendJsonValue);
}

void AppendIntIntMap(std::string& out, const OrderedMap<int, int>& map) {
    out.push_back('{');
    bool first = true;
    for (auto& [k, v] : map) {
        AppendNumberKey(out, first, k);
        AppendInt(out, v);
    }
    out.push_back('}');
}

// ---- reading ----
struct ReadError {
    // Ends up as the error text of Read, so it names the path of the value, such as
    // Unlock.<member>[2].
    std::string message;
};

bool ParseIntKey(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole key must be digits with an optional minus: "12a" stops at the a and is refused, as
    // are an empty key and one too large for an int.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads one dictionary keyed by an enumeration. value(json, V&) reads a value or throws ReadError.
template <class E, class V, class F>
void ReadEnumMap(const Json& doc, const char* key, std::optional<OrderedMap<E, V>>& out, F&& value) {
    auto it = doc.find(key);
    if (it == doc.end()) return;  // missing: keep the default
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_object()) throw ReadError{std::string(key) + " is not an object"};
    // Filled locally and moved into out at the end, so a value that throws halfway leaves out as
    // it was.
    OrderedMap<E, V> map;
    for (auto& [k, v] : it->items()) {
        E member{};
        // An unknown key costs only its own entry, while a bad value under a known key throws and
        // fails the whole read.
        if (!EnumParse(k, member)) {
            Log::Warning("DataSave: unknown key '{}' in {} skipped", k, key);
            continue;
        }
        if (map.Contains(member)) {
            // "0" and "Coin" name one member: the first one read stands.
            Log::Warning("DataSave: key '{}' names {} again in {}; skipped", k, EnumName(member), key);
            continue;
        }
        V parsed{};
        value(v, parsed, std::string(key) + "." + k);
        map[member] = std::move(parsed);
    }
    out = std::move(map);
}

// The same range checks as every reflected record: a balance of 2^64 - 100
// must not come back as -100.
void ReadInt(const Json& j, int& out, const std::string& path) {
    std::string reason;
    if (!JsonToNumber(j, out, reason)) throw ReadError{path + " is not a 32-bit integer (" + reason + ")"};
}

void ReadString(const Json& j, std::string& out, const std::string& path) {
    if (!j.is_string()) throw ReadError{path + " is not a string"};
    out = j.get<std::string>();
}

void ReadIntList(const Json& j, std::vector<int>& out, const std::string& path) {
    if (!j.is_array()) throw ReadError{path + " is not an array"};
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        int v = 0;
        ReadInt(j[i], v, path + "[" + std::to_string(i) + "]");
        out.push_back(v);
    }
}

void ReadIntIntMap(const Json& j, OrderedMap<int, int>& out, const std::string& path) {
    if (!j.is_object()) throw ReadError{path + " is not an object"};
    for (auto& [k, v] : j.items()) {
        int key = 0;
        if (!ParseIntKey(k, key)) throw ReadError{path + " has a key that is not an integer: '" + k + "'"};
        int value = 0;
        ReadInt(v, value, path + "." + k);
        // Keys such as "7" and "07" parse to the same number, and the later value then replaces
        // the earlier one.
        out[key] = value;
    }
}

void ReadItemList(const Json& j, std::vector<Json>& out, const std::string& path) {
    if (!j.is_array()) throw ReadError{path + " is not an array"};
    for (auto& item : j) {
        // Only the outer shape is checked here; the fields inside an item are kept as they are.
        if (!item.is_object()) throw ReadError{path + " holds an item that is not an object"};
        out.push_back(item);
    }
}

// An id unlocked twice is one unlock: each copy of a hired worker's id would
// spawn another worker. Linear in the list; the first places keep their order.
void DropRepeatedIds(std::vector<int>& ids, InventoryType type) {
    std::unordered_set<int> seen;
    seen.reserve(ids.size());
    std::size_t kept = 0;
    // Compacts in place: kept never passes the place being read, so no unread id is overwritten.
    // With 4, 7, 4, 9 the front becomes 4, 7, 9, kept is 3 and one id is dropped.
    for (int id : ids)
        if (seen.insert(id).second) ids[kept++] = id;
    const std::size_t dropped = ids.size() - kept;
    if (dropped == 0) return;
    ids.resize(kept);
    Log::Warning("DataSave: Unlock.{} holds {} repeated id{}; dropped", EnumName(type), dropped,
                 dropped == 1 ? "" : "s");
}

}  // namespace

std::string GameDataSerializer::Write(const GameData& d) {
    std::string out;
    WriteInto(out, d);
    return out;
}

void GameDataSerializer::WriteInto(std::string& out, const GameData& d) {
    Compose(out, d, nullptr);
}

void GameDataSerializer::WriteInto(std::string& out, const GameData& d, RecordTextCache& records) {
    Compose(out, d, &records);
}

void GameDataSerializer::Compose(std::string& out, const GameData& d, RecordTextCache* records) {
    if (records) records->escaped = 0;
    // Clearing a string normally leaves its capacity, which is what lets a repeated write reuse
    // the buffer.
    out.clear();
    out.push_back('{');
    bool first = true;
    AppendKey(out, first, "Setting");
    AppendEnumMap(out, d.Setting, AppendInt);
    AppendKey(out, first, "Currency");
    AppendEnumMap(out, d.Currency, AppendInt);
    AppendKey(out, first, "State");
    AppendEnumMap(out, d.State, AppendInt);
    AppendKey(out, first, "Inventory");
    AppendEnumMap(out, d.Inventory, AppendItems);
    AppendKey(out, first, "Collectable");
    AppendEnumMap(out, d.Collectable, AppendIntIntMap);
    AppendKey(out, first, "Unlock");
    AppendEnumMap(out, d.Unlock, AppendIntList);
    AppendKey(out, first, "Interactions");
    if (d.Interactions) {
        out.push_back('{');
        bool firstRecord = true;
        std::size_t index = 0;
        for (auto& [k, v] : *d.Interactions) {
            if (!records) {
                AppendKey(out, firstRecord, k);
                AppendJsonString(out, v);
                continue;
            }
            // Cache slots are matched by position, not looked up by key. A changed value redoes
            // one slot, but removing the first of three different records shifts the other two,
            // and both are escaped again.
            if (index == records->entries.size()) records->entries.emplace_back();
            RecordTextCache::Entry& e = records->entries[index++];
            if (e.key != k || e.value != v) {
                e.key = k;
                e.value = v;
                e.text.clear();
                // The cached text is built as if it were the only record, so it has no leading
                // comma; the comma is added below, because whether one is needed depends on the
                // place in this write.
                bool alone = true;
                AppendKey(e.text, alone, k);
                AppendJsonString(e.text, v);
                ++records->escaped;
            }
            if (!firstRecord) out.push_back(',');
            firstRecord = false;
            out += e.text;
        }
        // Drops slots left over from a longer earlier write, so the cache holds no more entries
        // than there are records.
        if (records) records->entries.resize(index);
        out.push_back('}');
    } else {
        out.append("null");
    }
    AppendKey(out, first, "Supplies");
    AppendEnumMap(out, d.Supplies, AppendJsonString);
    AppendKey(out, first, "PlayerLevel");
    AppendInt(out, d.PlayerLevel);
    out.push_back('}');
}

bool GameDataSerializer::Read(const std::string& text, GameData& out, std::string& error) {
    Json doc;
    std::string parseError;
    if (!ParseJson(text, doc, parseError)) {
        error = "not valid JSON: " + parseError;
        return false;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return false;
    }
    // Starts from the defaults, so a key the document lacks keeps its default here rather than
    // whatever the caller's out held.
    GameData d;
    try {
        ReadEnumMap(doc, "Setting", d.Setting, ReadInt);
        ReadEnumMap(doc, "Currency", d.Currency, ReadInt);
        // Runs after the map is read, since a null in the document leaves no map to walk. A
        // balance of -5 is loaded as 0 instead of failing the read.
        if (d.Currency)
            for (auto& [type, balance] : *d.Currency)
                if (balance < 0) {
                    Log::Warning("DataSave: Currency.{} is negative ({}); read as 0", EnumName(type),
                                 balance);
                    balance = 0;
                }
        ReadEnumMap(doc, "State", d.State, ReadInt);
        ReadEnumMap(doc, "Inventory", d.Inventory, ReadItemList);
        ReadEnumMap(doc, "Collectable", d.Collectable, ReadIntIntMap);
        ReadEnumMap(doc, "Unlock", d.Unlock, ReadIntList);
        if (d.Unlock)
            for (auto& [type, ids] : *d.Unlock) DropRepeatedIds(ids, type);
        // Keys here are free strings, not enumeration members, so none is skipped as unknown.
        // Missing, null and object are told apart as in ReadEnumMap, and the map is again built
        // locally first.
        if (auto it = doc.find("Interactions"); it != doc.end()) {
            if (it->is_null()) {
                d.Interactions.reset();
            } else if (!it->is_object()) {
                throw ReadError{"Interactions is not an object"};
            } else {
                InteractionMap map;
                for (auto& [k, v] : it->items()) ReadString(v, map[k], "Interactions." + k);
                d.Interactions = std::move(map);
            }
        }
        ReadEnumMap(doc, "Supplies", d.Supplies, ReadString);
        // A null level counts as missing and leaves 0; any other value that is not a 32-bit
        // integer fails the read.
        if (auto it = doc.find("PlayerLevel"); it != doc.end() && !it->is_null())
            ReadInt(*it, d.PlayerLevel, "PlayerLevel");
    } catch (const ReadError& e) {
        error = e.message;
        return false;
    }
    // Reached only when nothing threw, so after a false return the caller's data is unchanged and
    // only error has been set.
    out = std::move(d);
    return true;
}

}  // namespace tt
