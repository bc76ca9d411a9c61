// Every price the shipped store asks, read from its content: tiles on every
// floor, workers (with and without an ad), staff upgrades and roll fills.
// Each must be a whole number of money bales, since she pays bale by bale,
// and each must fit in her money pouch, or the purchase can never be paid
// in one go (and the autopilot, which buys only what she can pay in full,
// would wait for it for ever). See docs/numbers.md for the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_data.h"
#include "core/core_fixture.h"
#include "core/level_collection.h"
#include "economy/upgrade_item.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "expansion/staff_collection.h"
#include "interactables/supply_manager.h"

namespace tt::test {
namespace {

struct Price {
    std::string what;
    int coins = 0;
};

void CollectTiles(const Json& node, const std::string& scene, std::vector<Price>& out) {
    if (node.is_array()) {
        for (const Json& child : node) CollectTiles(child, scene, out);
        return;
    }
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const Json& value = it.value();
        if (it.key() == "TileExpendable" && value.is_object() && value.contains("Cost") &&
            value["Cost"].is_number_integer())
            out.push_back(
                {scene + " tile " + std::to_string(value.value("Id", -1)), value["Cost"].get<int>()});
        CollectTiles(value, scene, out);
    }
}

class PriceScaleTest : public CoreTest {
protected:
    ~PriceScaleTest() override { Resources::ClearCache(); }

    static std::vector<Price> ShippedPrices() {
        std::vector<Price> out;
        LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
        EXPECT_NE(levels, nullptr);
        if (levels)
            for (const Level& level : levels->Levels) {
                Json doc;
                std::string error;
                EXPECT_TRUE(Resources::ReadJsonFile("Scenes/" + level.SceneName, doc, error)) << error;
                CollectTiles(doc, level.SceneName, out);
            }
        if (auto* staff = Resources::Load<StaffCollection>(StaffCollection::PATH))
            for (const StaffData& s : staff->StaffDatas) {
                out.push_back({"hire " + std::to_string(s.Id), s.Cost.UnlockWithoutAd});
                out.push_back({"hire " + std::to_string(s.Id) + " with an ad", s.Cost.UnlockWithAd});
            }
        if (auto* upgrades = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH))
            for (const UpgradeItem& u : upgrades->Items)
                for (std::size_t i = 0; i < u.Prices.size(); ++i) {
                    const std::string name = "upgrade " + u.Name + " level " + std::to_string(i + 1);
                    out.push_back({name, u.Prices[i].PricesWitoutAd});
                    out.push_back({name + " with an ad", u.Prices[i].PricesWithAd});
                }
        if (auto* supplies = Resources::Load<SupplyCollection>(SupplyCollection::PATH))
            for (const SupplyItem& s : supplies->supplyItems)
                out.push_back({"fill of " + s.SupplyName(), s.FillAmount() * s.CostPerStock()});
        return out;
    }
};

TEST_F(PriceScaleTest, EveryShippedPriceIsWholeBalesThatFitHerPouch) {
    const int bale = ConfigurationService::Configurations().MoneyPerOneBale;
    ASSERT_GT(bale, 0);
    const CharacterData* saleswoman = Resources::Load<CharacterData>("Characters/SalesWomanData");
    ASSERT_NE(saleswoman, nullptr);
    const int pouchCoins = saleswoman->Capacities.BackCapacity * bale;

    const std::vector<Price> prices = ShippedPrices();
    int tiles = 0;
    for (const Price& p : prices) {
        SCOPED_TRACE(p.what);
        if (p.what.find(" tile ") != std::string::npos) ++tiles;
        EXPECT_GE(p.coins, 0);
        EXPECT_EQ(p.coins % bale, 0) << p.coins << " coins is not a whole number of " << bale
                                     << "-coin bales";
        EXPECT_LE(p.coins, pouchCoins) << "her pouch holds " << pouchCoins << " coins";
    }
    // The walk over the scenes found the floors' tiles at all.
    EXPECT_GE(tiles, 3);
}

}  // namespace
}  // namespace tt::test
