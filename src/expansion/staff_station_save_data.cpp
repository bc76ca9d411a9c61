/*
 * Writes the remaining price as a one-key JSON object and reads it back, checking shape, number
 * type and range before a value is built.
 */
#include "expansion/staff_station_save_data.h"

#include <fmt/format.h>

#include <cstdint>
#include <iterator>
#include <limits>

#include "engine/json.h"

namespace tt {

std::string StaffStationSaveData::ToJson() const {
    std::string out;
    FormatInto(out);
    return out;
}

void StaffStationSaveData::FormatInto(std::string& out) const {
    out.clear();
    // Doubled braces print as single ones, so a Cost of 250 gives {"Cost":250}.
    fmt::format_to(std::back_inserter(out), R"({{"Cost":{}}})", Cost);
}

std::optional<StaffStationSaveData> StaffStationSaveData::Parse(std::string_view text, std::string& reason) {
    const Json doc = ParseJsonOrDiscarded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    auto it = doc.find("Cost");
    if (it == doc.end() || !it->is_number_integer()) {
        reason = "no whole number under \"Cost\"";
        return std::nullopt;
    }
    // Read as 64 bits so that 3000000000 is caught by the range check below instead of wrapping
    // into a wrong int.
    const auto value = it->get<std::int64_t>();
    if (value < 0) {
        reason = "a negative price";
        return std::nullopt;
    }
    if (value > std::numeric_limits<int>::max()) {
        reason = "\"Cost\" is out of range";
        return std::nullopt;
    }
    return StaffStationSaveData{static_cast<int>(value)};
}

}  // namespace tt
