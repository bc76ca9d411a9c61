#include "core/game_data.h"

#include <charconv>
#include <limits>

#include "engine/json.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace tt {

namespace {

// ---- writing ----
template <class E, class V, class F>
Json WriteEnumMap(const std::optional<OrderedMap<E, V>>& map, F&& value) {
    if (!map) return nullptr;
    Json obj = Json::object();
    for (auto& [k, v] : *map) {
        const char* name = EnumName(k);
        obj[*name ? std::string(name) : std::to_string(static_cast<int>(k))] = value(v);
    }
    return obj;
}

auto Identity = [](const auto& v) { return Json(v); };

// ---- reading ----
struct ReadError {
    std::string message;
};

bool ParseIntKey(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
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
    OrderedMap<E, V> map;
    for (auto& [k, v] : it->items()) {
        E member{};
        if (!EnumParse(k, member)) {
            Log::Warning("DataSave: unknown key '{}' in {} skipped", k, key);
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
        out[key] = value;
    }
}

void ReadItemList(const Json& j, std::vector<Json>& out, const std::string& path) {
    if (!j.is_array()) throw ReadError{path + " is not an array"};
    for (auto& item : j) {
        if (!item.is_object()) throw ReadError{path + " holds an item that is not an object"};
        out.push_back(item);
    }
}

}  // namespace

std::string GameDataSerializer::Write(const GameData& d) {
    Json doc = Json::object();
    doc["Setting"] = WriteEnumMap(d.Setting, Identity);
    doc["Currency"] = WriteEnumMap(d.Currency, Identity);
    doc["State"] = WriteEnumMap(d.State, Identity);
    doc["Inventory"] = WriteEnumMap(d.Inventory, [](const std::vector<Json>& items) {
        Json arr = Json::array();
        for (auto& i : items) arr.push_back(i);
        return arr;
    });
    doc["Collectable"] = WriteEnumMap(d.Collectable, [](const OrderedMap<int, int>& m) {
        Json obj = Json::object();
        for (auto& [k, v] : m) obj[std::to_string(k)] = v;
        return obj;
    });
    doc["Unlock"] = WriteEnumMap(d.Unlock, Identity);
    if (d.Interactions) {
        Json obj = Json::object();
        for (auto& [k, v] : *d.Interactions) obj[k] = v;
        doc["Interactions"] = obj;
    } else {
        doc["Interactions"] = nullptr;
    }
    doc["Supplies"] = WriteEnumMap(d.Supplies, Identity);
    doc["PlayerLevel"] = d.PlayerLevel;
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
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
    GameData d;
    try {
        ReadEnumMap(doc, "Setting", d.Setting, ReadInt);
        ReadEnumMap(doc, "Currency", d.Currency, ReadInt);
        ReadEnumMap(doc, "State", d.State, ReadInt);
        ReadEnumMap(doc, "Inventory", d.Inventory, ReadItemList);
        ReadEnumMap(doc, "Collectable", d.Collectable, ReadIntIntMap);
        ReadEnumMap(doc, "Unlock", d.Unlock, ReadIntList);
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
        if (auto it = doc.find("PlayerLevel"); it != doc.end() && !it->is_null())
            ReadInt(*it, d.PlayerLevel, "PlayerLevel");
    } catch (const ReadError& e) {
        error = e.message;
        return false;
    }
    out = std::move(d);
    return true;
}

}  // namespace tt
