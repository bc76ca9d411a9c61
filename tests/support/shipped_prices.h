// Prices as the shipped content has them (staff, staff upgrades, tiles on
// every floor), for tests on the real floors: they follow the numbers the
// designer tunes instead of copying them. A price that is not there is -1,
// and the test reading it fails on its own expectations.
#pragma once
#include <string>

#include "core/level_collection.h"
#include "economy/upgrade_item.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "expansion/staff_collection.h"

namespace tt::test {

inline int HirePrice(int staffId, bool withAd = false) {
    if (const auto* staff = Resources::Load<StaffCollection>(StaffCollection::PATH))
        for (const StaffData& s : staff->StaffDatas)
            if (s.Id == staffId) return withAd ? s.Cost.UnlockWithAd : s.Cost.UnlockWithoutAd;
    return -1;
}

inline const UpgradeItem* ShippedUpgrade(int upgradeId) {
    if (const auto* upgrades = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH))
        for (const UpgradeItem& u : upgrades->Items)
            if (u.Id == upgradeId) return &u;
    return nullptr;
}

// The price of purchase number `purchase` (0 for the first level).
inline int UpgradePrice(int upgradeId, int purchase, bool withAd = false) {
    const UpgradeItem* u = ShippedUpgrade(upgradeId);
    if (!u || purchase < 0 || purchase >= static_cast<int>(u->Prices.size())) return -1;
    const UpgradePrices& p = u->Prices[static_cast<std::size_t>(purchase)];
    return withAd ? p.PricesWithAd : p.PricesWitoutAd;
}

inline int UpgradeLevels(int upgradeId) {
    const UpgradeItem* u = ShippedUpgrade(upgradeId);
    return u ? static_cast<int>(u->Prices.size()) : -1;
}

namespace detail {
inline int FindTileCost(const Json& node, int tileId) {
    if (node.is_array()) {
        for (const Json& child : node)
            if (const int c = FindTileCost(child, tileId); c >= 0) return c;
        return -1;
    }
    if (!node.is_object()) return -1;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const Json& v = it.value();
        if (it.key() == "TileExpendable" && v.is_object() && v.value("Id", -1) == tileId &&
            v.contains("Cost") && v["Cost"].is_number_integer())
            return v["Cost"].get<int>();
        if (const int c = FindTileCost(v, tileId); c >= 0) return c;
    }
    return -1;
}
}  // namespace detail

// The authored price of expansion tile `tileId`, on whichever floor it is.
inline int TilePrice(int tileId) {
    const auto* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    if (!levels) return -1;
    for (const Level& level : levels->Levels) {
        Json doc;
        std::string error;
        if (!Resources::ReadJsonFile("Scenes/" + level.SceneName, doc, error)) continue;
        if (const int c = detail::FindTileCost(doc, tileId); c >= 0) return c;
    }
    return -1;
}

}  // namespace tt::test
