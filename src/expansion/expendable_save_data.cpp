#include "expansion/expendable_save_data.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace tt {

std::string ExpendableSaveData::ToJson() const {
    nlohmann::ordered_json doc;
    doc["Cost"] = Cost;
    doc["BaseCost"] = BaseCost;
    return doc.dump();
}

namespace {
bool ReadInt(const nlohmann::json& doc, const char* key, int& out, std::string& reason) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
        reason = std::string("no whole number under \"") + key + "\"";
        return false;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        reason = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}
}  // namespace

std::optional<ExpendableSaveData> ExpendableSaveData::Parse(std::string_view text, std::string& reason) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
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
    if (data.Cost > data.BaseCost) {
        reason = "more left to pay than the full price";
        return std::nullopt;
    }
    return data;
}

}  // namespace tt
