// The first floor's own staff stations, as authored under tile 8: they wait
// hidden under the tile, and once it is bought the real player pays each
// one's first offer on its real sign.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "economy/upgrade_manager.h"
#include "expansion/hire_staff_station.h"
#include "expansion/staff_service.h"
#include "expansion/upgrade_staff_station.h"
#include "staff_station_fixture.h"
#include "support/shipped_prices.h"

namespace tt::test {
namespace {

using ShopFloorStaffStationsTest = StaffStationTest;

// Both ids must match the ones authored on the floor, because the tests find the stations through
// them.
constexpr const char* HIRE_ID = "1D_shop_hirestaff";
constexpr const char* UPGRADE_ID = "1D_shop_upgradestaff";

// Runs once per station, each time from a fresh boot: tile 8 is bought by standing on it, and then
// the offer is paid the same way. The save names no hired staff, so the hire station starts with
// worker 101.
TEST_F(ShopFloorStaffStationsTest, TheyWaitUnderTheirTileAndThenSellTheirFirstOfferOnTheirSign) {
    struct Case {
        const char* id;
        int price;
        const char* name;
    };
    const Case cases[] = {{HIRE_ID, HirePrice(101), "Mia"}, {UPGRADE_ID, UpgradePrice(1, 0), "Staff Speed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DataService::ResetForTests();
        // Tiles 2 to 7 are owned and 8 is the one left to buy. The coins cover tile 8 and then the
        // offer, with 500 to spare, so neither payment can stall for lack of money.
        StoreSave(
            fmt::format(
                R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}}}})",
                TilePrice(8) + c.price + 500)
                .c_str());
        ConfigurationService::Mutable().MoneyPerOneBale = 10;
        player = Boot();
        ASSERT_NE(player, nullptr);
        Seconds(1.5f);
        EXPECT_EQ(Station<InteractableStaffStation>(c.id), nullptr) << "hidden under tile 8";
        Expendable* tile = ExpendManager::Instance()->GetCloseExpendableWithId(8);
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->lockedPart->activeInHierarchy());
        StandAt(tile);
        ASSERT_TRUE(RunUntil([&] { return tile->isExpended; }, 60.0f));
        // She leaves the tile before the station is checked, so the coin count taken below comes
        // after the tile's payment and before the offer's.
        WalkAway();
        Seconds(3.0f);
        auto* station = Station<InteractableStaffStation>(c.id);
        ASSERT_NE(station, nullptr);
        ASSERT_TRUE(station->IsAvailable());
        ASSERT_TRUE(station->IsOffering());
        EXPECT_EQ(station->cost, c.price);
        EXPECT_EQ(station->staffText->text(), c.name);
        EXPECT_EQ(station->costText->text(), fmt::format("{} $", c.price));
        const int before = Coins();
        StandAt(station);
        ASSERT_TRUE(RunUntil([&] { return station->GrantCount() == 1; }, 40.0f)) << "paid on its sign";
        EXPECT_EQ(before - Coins(), c.price);
        SceneManager::LoadScene("Empty");
        Frames(2);
    }
}

// Tile 8 is owned, so the station is present from the start, and workers 101 to 103 are hired,
// which leaves 104 as the one candidate. The missing tile 6 is what holds her offer back.
TEST_F(ShopFloorStaffStationsTest, TheTailorIsOfferedOnlyOnceHerSewingMachineIsBought) {
    StoreSave(fmt::format(R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],)"
                          R"("ExpendTile":[2,3,4,5,7,8],"Staff":[101,102,103]}}}})",
                          TilePrice(6) + 500)
                  .c_str());
    ConfigurationService::Mutable().MoneyPerOneBale = 10;
    player = Boot();
    ASSERT_NE(player, nullptr);
    Seconds(1.5f);
    auto* station = Station<HireStaffStation>(HIRE_ID);
    ASSERT_NE(station, nullptr);
    EXPECT_FALSE(station->HasOffer()) << "her machine stands on tile 6, not bought";
    EXPECT_FALSE(station->VisualAreaShown());
    Expendable* sewing = ExpendManager::Instance()->GetCloseExpendableWithId(6);
    ASSERT_NE(sewing, nullptr);
    StandAt(sewing);
    ASSERT_TRUE(RunUntil([&] { return sewing->isExpended; }, 60.0f));
    WalkAway();
    // The same station pointer is used before and after the purchase: the offer must appear while
    // the floor runs, without a reload.
    ASSERT_TRUE(RunUntil([&] { return station->IsOffering(); }, 5.0f)) << "the tile opened her machine";
    EXPECT_EQ(station->currentStaffId, 104);
    EXPECT_EQ(station->staffText->text(), "Noor");
}

}  // namespace
}  // namespace tt::test
