// The floor upgrade station on the real first floor with the real upgrade
// collection ("Staff Speed", id 1, its prices read from the collection): a
// level is bought only once its whole price has landed, the next price is in
// place in the same step, coins running out keep the rest in the record, a
// level sold at the HR desk moves the sign on, and nothing is sold past the
// last level.
#include "expansion/upgrade_staff_station.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/joystick_brain.h"
#include "economy/upgrade_manager.h"
#include "engine/resources.h"
#include "staff_station_fixture.h"

namespace tt::test {
namespace {

constexpr int SPEED = 1;

// The level prices as the shipped collection has them.
std::vector<int> SpeedPrices() {
    // Collects the price without advertisement for each level, in level order. The list stays
    // empty if the collection does not load or has no item with this id, and SetUp then stops the
    // test.
    std::vector<int> out;
    if (const auto* shipped = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH))
        for (const UpgradeItem& item : shipped->Items)
            if (item.Id == SPEED)
                for (const UpgradePrices& p : item.Prices) out.push_back(p.PricesWitoutAd);
    return out;
}

class UpgradeStationTest : public StaffStationTest {
protected:
    void SetUp() override {
        const std::vector<int> prices = SpeedPrices();
        // Three levels are needed because prices[2] is read below. A fatal failure in SetUp keeps
        // the test body from running, so no test works with prices left at 0.
        ASSERT_GE(prices.size(), 3u);
        LEVELS = static_cast<int>(prices.size());
        FIRST_PRICE = prices[0];
        SECOND_PRICE = prices[1];
        THIRD_PRICE = prices[2];
        LAST_PRICE = prices.back();
        // Enough for any one level, with change.
        RICH = LAST_PRICE + 1000;
    }
    int LEVELS = 0, FIRST_PRICE = 0, SECOND_PRICE = 0, THIRD_PRICE = 0, LAST_PRICE = 0, RICH = 0;

    // The default id is the one Saves writes its record under, so a station made without an
    // argument picks that record up. The upgrade id is assigned before the wait, so that the first
    // offer is already for this upgrade.
    UpgradeStaffStation* Station(const std::string& id = "test_upgrade_station") {
        auto* station = MakeStation<UpgradeStaffStation>(id);
        station->staffUpgradeId = SPEED;
        Seconds(1.5f);  // the first offer shows a second after loading
        return station;
    }
    static int Bought() {
        // An upgrade without an entry has never been bought and counts as 0.
        const int* n = UpgradeManager::Instance()->Purchases().Find(SPEED);
        return n ? *n : 0;
    }
    // Builds the extra keys for the save, starting with a comma because they follow others.
    // Saves(0) gives ,"Collectable":{"Upgrade":{"1":0}}. A record is placed inside a JSON string
    // as it stands, so the caller must pass it with its quotes already escaped.
    static std::string Saves(int bought, const char* record = nullptr) {
        std::string keys = fmt::format(R"(,"Collectable":{{"Upgrade":{{"{}":{}}}}})", SPEED, bought);
        if (record) keys += fmt::format(R"(,"Interactions":{{"test_upgrade_station":"{}"}})", record);
        return keys;
    }
};

TEST_F(UpgradeStationTest, ALevelIsBoughtOnceItsWholePriceLandedAndTheNextPriceIsSetInTheSameStep) {
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(0).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    ASSERT_TRUE(station->VisualAreaShown());
    EXPECT_EQ(station->cost, FIRST_PRICE);
    const int before = Coins();
    StandAt(station);
    bool seenPaidOffer = false;
    // The condition doubles as a check: each time it is evaluated before the purchase, it compares
    // the coins taken with the price still owed. It ends the wait as soon as the level counts as
    // bought, so the checks below see the state at the grant.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Bought() == 0) {
                // Every coin taken so far is owed to the level on sale.
                EXPECT_EQ(before - Coins(), FIRST_PRICE - station->CostAfterLandings());
                return false;
            }
            seenPaidOffer = true;
            return true;
        },
        10.0f));
    ASSERT_TRUE(seenPaidOffer);
    EXPECT_EQ(before - Coins(), FIRST_PRICE) << "bought with the whole price and no more";
    EXPECT_EQ(station->cost, SECOND_PRICE) << "the next level is priced with the grant";
    EXPECT_EQ(Record("test_upgrade_station"), fmt::format(R"({{"Cost":{}}})", SECOND_PRICE))
        << "a save right after the grant must not make the next level free";
    EXPECT_FLOAT_EQ(station->PaidFraction(), 0.0f);
}

TEST_F(UpgradeStationTest, CoinsRunningOutKeepTheRestOwedInTheRecordAndBuyNothing) {
    // The test relies on 40 coins being less than the first price, so that the purse empties
    // before the level is paid for.
    ASSERT_NE(BootWithCoins(40, 10, Saves(0).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    StandAt(station);
    Seconds(6.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Bought(), 0) << "a level paid in part is not bought";
    EXPECT_EQ(station->cost, FIRST_PRICE - 40);
    // Unlike a tile's record, this one holds only what is left to pay. The full price comes from
    // the level on offer.
    EXPECT_EQ(Record("test_upgrade_station"), fmt::format(R"({{"Cost":{}}})", FIRST_PRICE - 40));
    EXPECT_NEAR(station->payFillBar->fillAmount(), 40.0f / FIRST_PRICE, 1e-4f);
}

TEST_F(UpgradeStationTest, ASavedRemainingPriceIsShownAndTheFillDividesByTheOfferPrice) {
    struct Case {
        const char* record;
        int cost;
        float fill;
    };
    // Kept in a named string because the table below stores only a pointer to its text, which must
    // stay valid through the loop.
    const std::string dearer = fmt::format(R"({{"Cost":{}}})", FIRST_PRICE + 440);
    // The fill is the paid share of the offer price: if that price were 200, a record of 40 would
    // give (200 - 40) / 200 = 0.8. Unreadable, negative and absent records all fall back to the
    // full price and an empty bar.
    const Case cases[] = {
        {R"({"Cost":40})", 40, (FIRST_PRICE - 40.0f) / FIRST_PRICE},
        {R"({"Cost":15})", 15, (FIRST_PRICE - 15.0f) / FIRST_PRICE},
        // Carried over from a dearer offer: never more than this one's price.
        {dearer.c_str(), FIRST_PRICE, 0.0f},
        {R"(not a record)", FIRST_PRICE, 0.0f},
        {R"({"Cost":-5})", FIRST_PRICE, 0.0f},
        {nullptr, FIRST_PRICE, 0.0f},
    };
    ASSERT_NE(BootWithCoins(0, 10, Saves(0).c_str()), nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "no record");
        const std::string id = fmt::format("saved_upgrade_station_{}", n++);
        // Written before the station is made, so that it finds the record on loading. Each case
        // has its own id and leaves the other records alone.
        if (c.record) DataService::GetData().Interactions->Set(id, c.record);
        UpgradeStaffStation* station = Station(id);
        EXPECT_EQ(station->cost, c.cost);
        EXPECT_EQ(station->baseCost, FIRST_PRICE);
        EXPECT_NEAR(station->payFillBar->fillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(station->costText->text(), fmt::format("{} $", c.cost));
    }
}

TEST_F(UpgradeStationTest, TheLastLevelHidesTheStationAndNothingIsSoldPastIt) {
    // One level short of the end, so exactly one sale is possible.
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(LEVELS - 1).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    const int before = Coins();
    StandAt(station);
    ASSERT_TRUE(RunUntil([&] { return Bought() == LEVELS; }, 60.0f));
    // The player stays on the station with at least 1000 coins left, so a sale past the last level
    // would have both the time and the money to happen.
    Seconds(6.0f);
    EXPECT_EQ(Bought(), LEVELS);
    EXPECT_EQ(before - Coins(), LAST_PRICE);
    EXPECT_FALSE(station->VisualAreaShown());
    EXPECT_FALSE(station->visualArea->activeSelf());
    EXPECT_FALSE(station->LoadInteraction(player->GetComponent<JoystickBrain>()));
    EXPECT_EQ(Record("test_upgrade_station"), "") << "nothing on sale, no price to keep";
}

TEST_F(UpgradeStationTest, APaidRecordLeftOverPastTheLastLevelBuysNothing) {
    // A cost of 0 reads as an offer paid in full. With every level already bought, it must not be
    // turned into another grant.
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(LEVELS, R"({\"Cost\":0})").c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    const int before = Coins();
    StandAt(station);
    Seconds(6.0f);
    EXPECT_EQ(Bought(), LEVELS);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(station->VisualAreaShown());
}

TEST_F(UpgradeStationTest, ALevelBoughtElsewhereStopsThePaymentBeforeTheNextBale) {
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(LEVELS - 1).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    StandAt(station);
    // Stops while a bale is in the air, so the last level is partly paid here when it is sold
    // elsewhere.
    ASSERT_TRUE(RunUntil([&] { return station->BalesInFlight() > 0; }, 5.0f));
    // The staff panel sells the last level meanwhile.
    ASSERT_TRUE(UpgradeManager::Instance()->Upgrade(SPEED, 0));
    // Read after the other sale. The bales in flight have already left the purse, so any later
    // drop means that a new one was sent.
    const int left = Coins();
    Seconds(5.0f);
    EXPECT_EQ(Coins(), left) << "no bale leaves for a level that is gone";
    EXPECT_EQ(Bought(), LEVELS) << "never bought past the last level";
    EXPECT_FALSE(station->VisualAreaShown());
}

TEST_F(UpgradeStationTest, LevelsSoldAtTheDeskMoveTheSignOnAndTheLastOneHidesIt) {
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(0).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    ASSERT_EQ(station->cost, FIRST_PRICE);
    // The staff panel sells levels while she is nowhere near the station.
    struct Step {
        // The total number of levels owned after the step, not the number to buy in it. The price
        // belongs to the level after that: with one bought, the sign shows the second price.
        int boughtAfter;
        bool offered;
        int price;
    };
    const Step steps[] = {
        {1, true, SECOND_PRICE},
        {2, true, THIRD_PRICE},
        {LEVELS, false, 0},
    };
    for (const Step& step : steps) {
        // Buys up to the step's total, so the last step may take several purchases. The fatal
        // assertion leaves the test if a purchase is refused; otherwise the loop would never end.
        SCOPED_TRACE(step.boughtAfter);
        while (Bought() < step.boughtAfter) ASSERT_TRUE(UpgradeManager::Instance()->Upgrade(SPEED, 0));
        // One frame is all the station gets to notice a sale it did not make itself.
        Frames(1);
        EXPECT_EQ(station->HasOffer(), step.offered) << "what the sign offers is what is on sale";
        EXPECT_EQ(station->VisualAreaShown(), step.offered);
        // The price is compared only while something is on offer; the 0 in the last step is a
        // filler.
        if (step.offered) {
            EXPECT_EQ(station->cost, step.price);
            EXPECT_EQ(station->costText->text(), fmt::format("{} $", step.price));
        }
    }
}

TEST_F(UpgradeStationTest, NoPaymentStartsWhileTheNextLevelIsBeingShown) {
    ASSERT_NE(BootWithCoins(RICH, 10, Saves(0).c_str()), nullptr);
    UpgradeStaffStation* station = Station();
    StandAt(station);
    // Returns as soon as the first level is bought, so the coins read next are those at the start
    // of the pause.
    ASSERT_TRUE(RunUntil([] { return Bought() == 1; }, 10.0f));
    const int after = Coins();
    // Standing on: the pause before the next level is on sale again.
    Seconds(UpgradeStaffStation::NEXT_OFFER_PAYABLE_SECONDS - 0.1f);
    // Checked a tenth of a second before the pause ends, with the player still standing there and
    // plenty of coins left.
    EXPECT_EQ(Coins(), after);
    EXPECT_FALSE(station->isInteractable);
    // The player never steps off, so payment has to start again by itself once the pause is over.
    EXPECT_TRUE(RunUntil([] { return Bought() == 2; }, 30.0f)) << "then the next level sells as usual";
}

}  // namespace
}  // namespace tt::test
