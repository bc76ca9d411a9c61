/*
 * Converts a vending machine's record to JSON text and back. Serialize walks the upgrade map,
 * while Format and FormatInto write the same layout from plain numbers for upgrades 0 and 1, so a
 * change to the layout must be made in both and in Parse. Parse builds a local record and returns
 * it only once every field has passed, so a failure never yields a half-filled one.
 */
#include "interactables/vending_save_data.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <limits>

#include "engine/json.h"
#include "engine/log.h"

namespace tt {

namespace {
// Must pass before get<int>, which would convert without a range check. The test is on the JSON
// type, so 3.0 is refused although its value is whole, and 2147483648 is refused as one above the
// int maximum.
bool WholeNumber(const Json& v) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
}  // namespace

std::string VendingSaveData::Serialize() const {
    std::string out;
    out.reserve(96);
    fmt::format_to(std::back_inserter(out),
                   R"({{"OwnedMoneyAmount":{},"Capacity":{},"FeeAmount":{},"UpgradeDatas":{{)",
                   OwnedMoneyAmount, Capacity, FeeAmount);
    bool first = true;
    // The map iterates in ascending id, so levels {0: 2, 1: 3} come out as "0":2,"1":3, matching
    // the fixed order in FormatInto.
    for (const auto& [id, level] : UpgradeDatas) {
        fmt::format_to(std::back_inserter(out), R"({}"{}":{})", first ? "" : ",", id, level);
        first = false;
    }
    // A plain append, not a format string: both braces are written, closing UpgradeDatas and then
    // the record.
    out += "}}";
    return out;
}

std::string VendingSaveData::Format(int ownedMoneyAmount, int capacity, int feeAmount, int capacityLevel,
                                    int feeLevel) {
    std::string out;
    FormatInto(out, ownedMoneyAmount, capacity, feeAmount, capacityLevel, feeLevel);
    return out;
}

void VendingSaveData::FormatInto(std::string& out, int ownedMoneyAmount, int capacity, int feeAmount,
                                 int capacityLevel, int feeLevel) {
    // The back inserter appends, so without this the new record would follow the previous one.
    out.clear();
    fmt::format_to(
        std::back_inserter(out),
        R"({{"OwnedMoneyAmount":{},"Capacity":{},"FeeAmount":{},"UpgradeDatas":{{"0":{},"1":{}}}}})",
        ownedMoneyAmount, capacity, feeAmount, capacityLevel, feeLevel);
}

std::optional<VendingSaveData> VendingSaveData::Parse(const std::string& text, const std::string& stationId) {
    const Json doc = ParseJsonOrDiscarded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Vending machine '{}': saved record is not a JSON object; the authored state is kept",
                   stationId);
        return std::nullopt;
    }
    VendingSaveData d;
    for (auto [key, field] : {std::pair{"OwnedMoneyAmount", &d.OwnedMoneyAmount},
                              std::pair{"Capacity", &d.Capacity}, std::pair{"FeeAmount", &d.FeeAmount}}) {
        auto it = doc.find(key);
        if (it == doc.end() || !WholeNumber(*it)) {
            Log::Error(
                "Vending machine '{}': saved {} is missing or not a whole number; the authored state is kept",
                stationId, key);
            return std::nullopt;
        }
        *field = it->get<int>();
    }
    auto levels = doc.find("UpgradeDatas");
    if (levels == doc.end() || !levels->is_object()) {
        Log::Error(
            "Vending machine '{}': saved UpgradeDatas is missing or not an object; the authored state is "
            "kept",
            stationId);
        return std::nullopt;
    }
    // An empty object passes and leaves the map empty; ids are not limited to 0 and 1 here.
    for (auto it = levels->begin(); it != levels->end(); ++it) {
        const std::string& key = it.key();
        int id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The end check refuses trailing characters: "1x" parses as 1 but stops before the x. An
        // empty key or one too large for int sets ec.
        if (ec != std::errc{} || end != key.data() + key.size() || !WholeNumber(it.value())) {
            Log::Error(
                "Vending machine '{}': saved upgrade '{}' is not an id with a whole level; the authored "
                "state is kept",
                stationId, key);
            return std::nullopt;
        }
        d.UpgradeDatas[id] = it.value().get<int>();
    }
    return d;
}

}  // namespace tt
