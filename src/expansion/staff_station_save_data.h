// StaffStationSaveData: the saved record of a floor staff station - what is
// left to pay for the offer it shows (a worker to hire, a level of an
// upgrade), as the JSON object {"Cost":..} in the interactable save service.
// The full price is not kept: it belongs to whatever offer is shown when the
// station loads. A plain value; Parse refuses text that is not such a record.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tt {

struct StaffStationSaveData {
    int Cost = 0;

    std::string ToJson() const;
    // The same text into out, reusing its buffer.
    void FormatInto(std::string& out) const;
    // Nothing, with why in reason, for text that does not parse, lacks the
    // key or holds a negative price.
    static std::optional<StaffStationSaveData> Parse(std::string_view text, std::string& reason);
};

// The two stations keep the same record under their own names.
using BuyStaffStationSaveData = StaffStationSaveData;
using UpgradeStaffStationSaveData = StaffStationSaveData;

}  // namespace tt
