// ExpendableSaveData: the saved record of one expansion tile or staff
// station - what is left to pay (Cost) and the full price (BaseCost), as the
// JSON object {"Cost":..,"BaseCost":..} in the interactable save service.
// A plain value; Parse refuses text that is not such a record.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tt {

struct ExpendableSaveData {
    int Cost = 0;
    int BaseCost = 0;

    std::string ToJson() const;
    // The same text into out, reusing its buffer.
    void FormatInto(std::string& out) const;
    // Nothing, with why in reason, for text that does not parse, lacks a key,
    // holds a negative price, or owes more than the full price.
    static std::optional<ExpendableSaveData> Parse(std::string_view text, std::string& reason);
};

}  // namespace tt
