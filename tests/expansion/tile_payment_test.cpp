// Paying for a tile bale by bale on the real first floor: what each landing
// leaves to pay, the pace of dear tiles, coins running out, walking away and
// coming back, and that a tile never takes more than its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/unlock_manager.h"
#include "expansion_fixture.h"

namespace tt::test {
namespace {

using TilePaymentTest = ExpansionTest;

// Asks the unlock record that is saved, which is separate from the tile's own isExpended flag; the
// tests check both.
bool Bought(int tileId) {
    return UnlockManager::Instance()->IsUnlocked(InventoryType::ExpendTile, tileId);
}

// With bales of 100 a price of 250 takes three: 250 to 150, 150 to 50, and a last one worth the 50
// that is left, not 100.
TEST_F(TilePaymentTest, EachLandingLowersThePriceByOneBaleAndTheLastOneIsClampedAtZero) {
    ASSERT_NE(BootWithCoins(1000, 100), nullptr);
    TileExpendable* tile = MakeTile({.price = 250});
    const int before = Coins();
    StandAt(tile);
    // Holds each new price once, in order. The first entry is compared with the starting 250 and
    // later ones with the one before, so frames without a landing add nothing.
    std::vector<int> seen;
    for (int i = 0; i < 600 && !tile->isExpended; ++i) {
        Frames(1);
        if (seen.empty() ? tile->cost != 250 : tile->cost != seen.back()) seen.push_back(tile->cost);
    }
    EXPECT_EQ(seen, (std::vector<int>{150, 50, 0}));
    Seconds(1.0f);
    EXPECT_TRUE(tile->isExpended);
    // 50 is the id a tile gets here when the test names none.
    EXPECT_TRUE(Bought(50));
    EXPECT_EQ(before - Coins(), 250) << "the last bale is broken: exactly the price is taken";
    EXPECT_FLOAT_EQ(tile->payFillBar->fillAmount(), 1.0f);
}

TEST_F(TilePaymentTest, AboveAThousandBalesLeaveTwiceAsOften) {
    struct Case {
        int price;
        int paidAfterASecond = 0;
    };
    // One price on either side of a thousand. 5000 coins pay for both, so the pouch does not slow
    // the bales.
    std::vector<Case> cases = {{900}, {1200}};
    for (Case& c : cases) {
        ASSERT_NE(BootWithCoins(5000, 10), nullptr);
        TileExpendable* tile = MakeTile({.id = "pace_" + std::to_string(c.price), .price = c.price});
        // CostAfterLandings() drops as soon as a bale takes off, so this loop ends with the first
        // one and the wait before it stays out of the timing.
        StandAt(tile);
        // Until the first bale has left: the wait before paying.
        for (int i = 0; i < 600 && tile->CostAfterLandings() == c.price; ++i) Frames(1);
        const int startedAt = tile->CostAfterLandings();
        // Fine frames, so the two take-off intervals are not rounded to whole 60 Hz frames.
        Seconds(1.0f, 1.0f / 600.0f);
        c.paidAfterASecond = startedAt - tile->CostAfterLandings();
        SceneManager::LoadScene("Empty");
        Frames(2);
    }
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(cases[0].paidAfterASecond, 0);
    const float ratio =
        static_cast<float>(cases[1].paidAfterASecond) / static_cast<float>(cases[0].paidAfterASecond);
    // Payments are counted in whole bales, so one bale more or less at the edge of the second
    // moves the ratio a little away from 2.
    EXPECT_NEAR(ratio, 2.0f, 0.15f);
}

TEST_F(TilePaymentTest, CoinsRunningOutKeepTheRestOwedAndSaved) {
    ASSERT_NE(BootWithCoins(40, 10), nullptr);
    TileExpendable* tile = MakeTile({.id = "short_tile", .price = 100});
    StandAt(tile);
    // Four bales of 10 are gone well before this ends, so the payment has had time to stop by
    // itself.
    Seconds(6.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(tile->cost, 60);
    EXPECT_FALSE(tile->isExpended);
    EXPECT_FALSE(tile->IsPaying());
    // The record keeps the full price beside the rest owed: 60 of 100 is what gives the fill of
    // 0.4 below.
    EXPECT_EQ(Record("short_tile"), R"({"Cost":60,"BaseCost":100})");
    EXPECT_NEAR(tile->payFillBar->fillAmount(), 0.4f, 1e-4f);
}

TEST_F(TilePaymentTest, WalkingAwayStopsAfterTheBalesInTheAirLand) {
    ASSERT_NE(BootWithCoins(2000, 10), nullptr);
    TileExpendable* tile = MakeTile({.id = "far_tile", .price = 1000});
    const int before = Coins();
    StandAt(tile);
    // Waits for a bale in the air, because walking off before that would test nothing about
    // landings.
    for (int i = 0; i < 600 && tile->BalesInFlight() == 0; ++i) Frames(1);
    ASSERT_GT(tile->BalesInFlight(), 0);
    WalkAway();
    Seconds(3.0f);
    EXPECT_EQ(tile->BalesInFlight(), 0);
    EXPECT_FALSE(tile->IsPaying());
    // How many bales left before she went depends on timing, so the test compares the coins with
    // the price that is left and expects no fixed number.
    const int left = tile->cost;
    EXPECT_LT(left, 1000);
    EXPECT_EQ(before - Coins(), 1000 - left) << "every coin taken landed on the sign";
    Seconds(3.0f);
    EXPECT_EQ(tile->cost, left) << "nothing more is taken once she has gone";
}

TEST_F(TilePaymentTest, ComingAndGoingNeverTakesMoreThanThePrice) {
    ASSERT_NE(BootWithCoins(3000, 10), nullptr);
    TileExpendable* tile = MakeTile({.id = "busy_tile", .price = 600});
    const int before = Coins();
    // Each visit is cut short and she is back after 3 frames, when bales of the last visit may
    // still be flying. A new run that left those out of its sum would take more than 600.
    for (int round = 0; round < 6 && !tile->isExpended; ++round) {
        StandAt(tile);
        Seconds(1.2f);
        WalkAway();
        Frames(3);
    }
    // A last long visit pays whatever the short ones left.
    StandAt(tile);
    for (int i = 0; i < 1200 && !tile->isExpended; ++i) Frames(1);
    Seconds(1.0f);
    EXPECT_TRUE(tile->isExpended);
    EXPECT_EQ(before - Coins(), 600);
}

TEST_F(TilePaymentTest, StepsOffAndOnDuringTheWaitPayWithOneRunOnly) {
    ASSERT_NE(BootWithCoins(5000, 10), nullptr);
    // The peak number of bales in the air shows the pace: two runs paying at once would send bales
    // twice as often and raise it.
    auto mostInFlight = [this](TileExpendable* tile, float seconds) {
        int most = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            most = std::max(most, tile->BalesInFlight());
        }
        return most;
    };
    // An undisturbed visit sets the measure. It has the same price as the second tile, since the
    // pace depends on the price, and its own id and place so the two do not mix.
    TileExpendable* single =
        MakeTile({.id = "single_run", .tileId = 52, .price = 900, .at = {-2.0f, 0.0f, 6.5f}});
    StandAt(single);
    const int singleMost = mostInFlight(single, 2.0f);
    WalkAway();
    // Lets the bales of the first tile land before the second is tried.
    Seconds(2.0f);

    TileExpendable* tile =
        MakeTile({.id = "twice_run", .tileId = 53, .price = 900, .at = {2.0f, 0.0f, 6.5f}});
    // Off again before each wait ends: an earlier wait must not pay when she is back.
    for (int round = 0; round < 3; ++round) {
        StandAt(tile);
        // Shorter than the wait before paying, so each of the three visits ends with a wait begun
        // and no bale sent.
        Seconds(0.3f);
        WalkAway();
        Frames(2);
    }
    StandAt(tile);
    EXPECT_LE(mostInFlight(tile, 2.0f), singleMost) << "bales leave at one run's pace";
}

TEST_F(TilePaymentTest, SteppingOffWhileTheLastBalesFlyStillBuysTheTile) {
    ASSERT_NE(BootWithCoins(500, 10), nullptr);
    TileExpendable* tile = MakeTile({.id = "last_bale", .tileId = 54, .price = 30});
    StandAt(tile);
    // Ends when the third and last bale takes off: nothing more is owed after the landings, but
    // the tile is not bought yet.
    for (int i = 0; i < 600 && tile->CostAfterLandings() > 0; ++i) Frames(1);
    ASSERT_EQ(tile->CostAfterLandings(), 0);
    // Makes sure she really leaves with bales still flying; otherwise the tile could have been
    // bought while she stood on it.
    ASSERT_GT(tile->BalesInFlight(), 0);
    WalkAway();
    Seconds(3.0f);
    EXPECT_TRUE(tile->isExpended) << "the whole price was taken";
    EXPECT_TRUE(Bought(54));
}

TEST_F(TilePaymentTest, AFreeTileIsBoughtWithAnEmptyPouchAndOnlyOnce) {
    ASSERT_NE(BootWithCoins(0, 10), nullptr);
    // At a price of 0 there is no bale whose landing could finish the purchase, so standing there
    // has to be enough.
    TileExpendable* tile = MakeTile({.id = "free_tile", .tileId = 51, .price = 0});
    EXPECT_FLOAT_EQ(tile->PaidFraction(), 1.0f) << "a full price of 0 shows as paid";
    int announced = 0;
    // Counts the announcements from before the purchase on, so a second one shows in the number.
    ExpendManager::Instance()->OnNewTileExpend.Subscribe([&announced](int) { ++announced; });
    StandAt(tile);
    Seconds(1.0f);
    EXPECT_TRUE(tile->isExpended);
    // Both ways of buying are tried again on the bought tile; neither may announce it again or add
    // a second 51 to the record.
    tile->Buy();
    ExpendManager::Instance()->Expend(tile);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile), std::vector<int>{51});
}

}  // namespace
}  // namespace tt::test
