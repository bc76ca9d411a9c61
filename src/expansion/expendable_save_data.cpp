/*
 * Turns the price record into one line of JSON and back. FormatInto is the single writer, and
 * ToJson wraps it with a fresh string. Parse checks syntax, shape, the two keys and then the price
 * range, stopping at the first failure with its reason set, so a returned record satisfies 0 <=
 * Cost <= BaseCost.
 */
#include "expansion/expendable_save_data.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/json.h"
#include "engine/json_reader.h"

namespace tt {

std::string ExpendableSaveData::ToJson() const {
    std::string out;
    FormatInto(out);
    return out;
}

void ExpendableSaveData::FormatInto(std::string& out) const {
    out.clear();
    fmt::format_to(std::back_inserter(out), R"({{"Cost":{},"BaseCost":{}}})", Cost, BaseCost);
}

namespace {
bool ReadInt(const Json& doc, const char* key, int& out, std::string& reason) {
    auto it = doc.find(key);
    // A missing key and a value of another kind, such as 12.5 or "12", share this refusal.
    if (it == doc.end() || !it->is_number_integer()) {
        reason = std::string("no whole number under \"") + key + "\"";
        return false;
    }
    if (!JsonToNumber(*it, out, reason)) {
        reason = std::string("\"") + key + "\" is out of range";
        return false;
    }
    return true;
}
}  // namespace

std::optional<ExpendableSaveData> ExpendableSaveData::Parse(std::string_view text, std::string& reason) {
    Json doc;
    if (!ParseJson(text, doc, reason)) return std::nullopt;
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    ExpendableSaveData data;
    if (!ReadInt(doc, "Cost", data.Cost, reason) || !ReadInt(doc, "BaseCost", data.BaseCost, reason))
        return std::nullopt;
    if (data.Cost < 0 || data.BaseCost < 0) {
        reason = "a negative price";
        return std::nullopt;
    }
    // Equal values pass: 100 of 100 is an untouched price, while 120 of 100 is refused.
    if (data.Cost > data.BaseCost) {
        reason = "more left to pay than the full price";
        return std::nullopt;
    }
    return data;
}

}  // namespace tt
