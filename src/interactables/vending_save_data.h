// VendingSaveData: the record a vending machine keeps between runs - the
// bales it holds, its capacity, its fee and the level of each of its
// upgrades. A plain value; the machine writes it to and reads it from its
// text in the interactable save service. Any phase, main thread.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace tt {

struct VendingSaveData {
    int OwnedMoneyAmount = 0;
    int Capacity = 0;
    int FeeAmount = 0;
    std::map<int, int> UpgradeDatas;  // upgrade id -> level

    // One JSON object with exactly the keys above, in that order.
    std::string Serialize() const;
    // The same text for a machine's two upgrades (ids 0 and 1), built without a map.
    static std::string Format(int ownedMoneyAmount, int capacity, int feeAmount, int capacityLevel,
                              int feeLevel);
    // The same into out, reusing its buffer (the machine stores it on every bale).
    static void FormatInto(std::string& out, int ownedMoneyAmount, int capacity, int feeAmount,
                           int capacityLevel, int feeLevel);
    // The record, or nothing (logged with the station id) when the text is not
    // such an object with whole numbers in every field.
    static std::optional<VendingSaveData> Parse(const std::string& text, const std::string& stationId);

    bool operator==(const VendingSaveData&) const = default;
};

}  // namespace tt
