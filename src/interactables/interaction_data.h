// InteractionData: the tuning of one kind of station (range, capacity,
// priority, icon, product), shared by every station of that kind and read
// from "Interactions/<Kind>" through Resources. InteractionUpgradeItem is one
// upgrade step a station offers. Plain data, loaded once per run; read from
// any phase.
#pragma once
#include <string>
#include <vector>

#include "core/collectable_types.h"
#include "engine/reflector.h"

namespace tt {

struct InteractionUpgradeItem {
    std::string UpgradeName;
    float Multiplier = 1.0f;
    float Addition = 0.0f;
    std::vector<int> Prices;  // one per upgrade level

    void Reflect(Reflector& r) {
        r.Field("UpgradeName", UpgradeName);
        r.Field("Multiplier", Multiplier);
        r.Field("Addition", Addition);
        r.Field("Prices", Prices);
    }
};

struct InteractionData {
    static constexpr float DEFAULT_INTERACTION_RANGE_METERS = 1.5f;

    int Capacity = 0;
    // Range is measured from the station's interaction area, where its beacon icon stands.
    bool isUseBeacon = false;
    // A character is in range when strictly closer than this.
    float InteractionRange = DEFAULT_INTERACTION_RANGE_METERS;
    // Only the AI's choice among stations in range reads it: higher wins.
    int Priority = 0;
    std::string Icon;  // sprite name
    int CollectableObjectId = 0;
    CollectableShowType showType = CollectableShowType::Folded;
    std::vector<InteractionUpgradeItem> UpgradeItems;
    // One line lying beside the station the first time it opens (empty: none).
    std::string IntroText;

    void Reflect(Reflector& r) {
        r.Field("Capacity", Capacity);
        r.Field("isUseBeacon", isUseBeacon);
        r.Field("InteractionRange", InteractionRange);
        r.Field("Priority", Priority);
        r.Field("Icon", Icon);
        r.Field("CollectableObjectId", CollectableObjectId);
        r.Field("showType", showType);
        r.Field("UpgradeItems", UpgradeItems);
        r.Field("IntroText", IntroText);
    }
    // No negative capacity and no negative upgrade price.
    bool CheckContent(std::string& error) const {
        if (Capacity < 0) {
            error = "$.Capacity: may not be negative (is " + std::to_string(Capacity) + ")";
            return false;
        }
        for (std::size_t i = 0; i < UpgradeItems.size(); ++i)
            for (std::size_t j = 0; j < UpgradeItems[i].Prices.size(); ++j)
                if (UpgradeItems[i].Prices[j] < 0) {
                    error = "$.UpgradeItems[" + std::to_string(i) + "].Prices[" + std::to_string(j) +
                            "]: a price may not be negative";
                    return false;
                }
        return true;
    }
};

}  // namespace tt
