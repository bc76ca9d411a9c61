// The floor hire station on the real first floor with the real staff
// collection (shop workers Mia 101, Leo 102, Ada 103, then the tailor Noor
// 104 once her machine is bought; prices read from the collection): a worker is hired only once the whole
// price has landed, the next worker is priced in the same step, a part
// payment survives in the record, the hire sequence takes no payment, and
// the station hides after the last shop worker.
#include "expansion/hire_staff_station.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "characters/joystick_brain.h"
#include "expansion/staff_service.h"
#include "staff_station_fixture.h"
#include "support/shipped_prices.h"

namespace tt::test {
namespace {

// Plays the station through real frames and checks that the worker on offer, the price still owed,
// the player's coins and the saved record agree. Each test boots the floor with a coin count and a
// list of workers already hired, then builds the station, so a saved record has to be handed over
// at boot. Most then put the player on the sign and wait until StaffService reports the hire. Two
// tests also hire straight through StaffService, to show the station following a hire it did not
// make.
constexpr int MIA = 101;
constexpr int LEO = 102;
constexpr int ADA = 103;
constexpr int NOOR = 104;

class HireStationTest : public StaffStationTest {
protected:
    // The lower bounds keep the fixed amounts in the tests meaningful: 120 coins must not be
    // enough for Mia, and a saved rest of 40 must be less than Leo's price. RICH leaves 1000 coins
    // after all three hires, so a payment that stops has not stopped for lack of money.
    void SetUp() override {
        MIA_PRICE = HirePrice(MIA);
        LEO_PRICE = HirePrice(LEO);
        ADA_PRICE = HirePrice(ADA);
        ASSERT_GT(MIA_PRICE, 120);
        ASSERT_GT(LEO_PRICE, 40);
        ASSERT_GT(ADA_PRICE, 0);
        RICH = MIA_PRICE + LEO_PRICE + ADA_PRICE + 1000;
    }
    int MIA_PRICE = 0, LEO_PRICE = 0, ADA_PRICE = 0, RICH = 0;

    HireStaffStation* Station(const std::string& id = "test_hire_station") {
        auto* station = MakeStation<HireStaffStation>(id);
        Seconds(0.5f);  // the first offer shows a moment after loading
        return station;
    }
    static bool Hired(int id) { return StaffService::Instance()->IsHired(id); }
    // The record is JSON held as a string inside the save's JSON, so callers pass its quotes
    // already escaped. The leading comma lets the piece follow other keys, and the id must match
    // the default of Station() for the station to find it.
    static std::string Saved(const char* record) {
        return fmt::format(R"(,"Interactions":{{"test_hire_station":"{}"}})", record);
    }
};

TEST_F(HireStationTest, AWorkerIsHiredOnceTheWholePriceLandedAndTheNextIsPricedInTheSameStep) {
    ASSERT_NE(BootWithStaff(RICH, ""), nullptr);
    HireStaffStation* station = Station();
    ASSERT_TRUE(station->VisualAreaShown());
    EXPECT_EQ(station->currentStaffId, MIA);
    EXPECT_EQ(station->staffText->text(), "Mia");
    EXPECT_EQ(station->cost, MIA_PRICE);
    const int before = Coins();
    StandAt(station);
    ASSERT_TRUE(RunUntil(
        [&] {
            // Checked first because the hire moves the cost on to Leo, after which the sum below
            // no longer describes Mia's price. Until then coins leave the purse before their bale
            // lands: with a price of 200 and 30 coins taken, CostAfterLandings must be 170 even
            // while a bale is in the air.
            if (Hired(MIA)) return true;
            EXPECT_EQ(before - Coins(), MIA_PRICE - station->CostAfterLandings())
                << "every coin taken so far is owed to the worker on offer";
            return false;
        },
        40.0f));
    EXPECT_EQ(before - Coins(), MIA_PRICE) << "hired for the whole price and no more";
    // No time passes between the end of RunUntil and these reads, so they show the state the hire
    // itself left behind.
    EXPECT_EQ(station->currentStaffId, LEO);
    EXPECT_EQ(station->cost, LEO_PRICE);
    EXPECT_EQ(Record("test_hire_station"), fmt::format(R"({{"Cost":{}}})", LEO_PRICE))
        << "a save right after the hire must not make the next worker free";
}

TEST_F(HireStationTest, CoinsRunningOutHireNobodyAndKeepTheRestOwedInTheRecord) {
    ASSERT_NE(BootWithStaff(120, ""), nullptr);
    HireStaffStation* station = Station();
    StandAt(station);
    Seconds(8.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Hired(MIA)) << "never a hire paid in part";
    EXPECT_EQ(station->cost, MIA_PRICE - 120);
    EXPECT_EQ(Record("test_hire_station"), fmt::format(R"({{"Cost":{}}})", MIA_PRICE - 120));
    // The bar shows the share already paid: at a price of 200, 120 coins would leave 80 owed and a
    // fill of 0.6.
    EXPECT_NEAR(station->payFillBar->fillAmount(), 120.0f / MIA_PRICE, 1e-4f);
}

TEST_F(HireStationTest, ASavedRemainingPriceIsShownForTheNextWorkerWithTheFillOfHisPrice) {
    struct Case {
        const char* hired;
        const char* record;
        int staffId;
        int cost;
        float fill;
    };
    // Carried over from a dearer offer: never more than this one's price.
    const std::string dearer = fmt::format(R"({{\"Cost\":{}}})", LEO_PRICE + 500);
    // Fill is the paid part of this worker's own price, so 40 owed out of 200 gives 0.8. A saved
    // rest above the price is cut down to it, which makes the fill 0 rather than negative. A saved
    // 0 still offers Mia, since being paid up does not hire her until the player visits.
    const Case cases[] = {
        {"", R"({\"Cost\":40})", MIA, 40, (MIA_PRICE - 40.0f) / MIA_PRICE},
        {"101", R"({\"Cost\":40})", LEO, 40, (LEO_PRICE - 40.0f) / LEO_PRICE},
        {"101", dearer.c_str(), LEO, LEO_PRICE, 0.0f},
        {"101,102", "", ADA, ADA_PRICE, 0.0f},
        // Paid in full, the game closed before the hire.
        {"", R"({\"Cost\":0})", MIA, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("hired [{}], record {}", c.hired, c.record));
        // Clears the previous case's save data, so its hired workers and record cannot reach this
        // boot.
        DataService::ResetForTests();
        ASSERT_NE(BootWithStaff(0, c.hired, *c.record ? Saved(c.record) : std::string()), nullptr);
        HireStaffStation* station = Station();
        EXPECT_EQ(station->currentStaffId, c.staffId);
        EXPECT_EQ(station->cost, c.cost);
        EXPECT_NEAR(station->payFillBar->fillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(station->costText->text(), fmt::format("{} $", c.cost));
        // The station and the floor are taken down and frames run before the loop boots the floor
        // again, so cases do not share a station.
        Object::Destroy(station->gameObject());
        SceneManager::LoadScene("Empty");
        Frames(2);
    }
}

TEST_F(HireStationTest, AWorkerPaidInFullBeforeTheGameClosedIsHiredOnTheNextVisitWithoutCoins) {
    ASSERT_NE(BootWithStaff(0, "", Saved(R"({\"Cost\":0})")), nullptr);
    HireStaffStation* station = Station();
    ASSERT_EQ(station->currentStaffId, MIA);
    StandAt(station);
    ASSERT_TRUE(RunUntil([] { return Hired(MIA); }, 5.0f));
    // The saved zero is used up by Mia's hire; Leo starts at his full price.
    EXPECT_EQ(station->cost, LEO_PRICE);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(HireStationTest, TheHireSequenceTakesNoPaymentAndTheLastShopWorkerHidesTheStation) {
    ASSERT_NE(BootWithStaff(RICH, "101,102"), nullptr);
    HireStaffStation* station = Station();
    ASSERT_EQ(station->currentStaffId, ADA);
    StandAt(station);
    ASSERT_TRUE(RunUntil([] { return Hired(ADA); }, 40.0f));
    const int after = Coins();
    // Asked directly while she still stands on the sign with coins left, so the refusal comes from
    // the station and not from distance or an empty purse.
    EXPECT_FALSE(station->LoadInteraction(player->GetComponent<JoystickBrain>()));
    // Waits beyond the pause between offers, so a payment that was merely delayed would show up
    // too.
    Seconds(HireStaffStation::NEXT_OFFER_PAYABLE_SECONDS + 2.0f);
    EXPECT_EQ(Coins(), after) << "nothing is paid after the last shop worker";
    EXPECT_FALSE(Hired(NOOR)) << "atelier workers are not hired here";
    EXPECT_FALSE(station->VisualAreaShown());
    EXPECT_FALSE(station->visualArea->activeSelf());
    EXPECT_EQ(Record("test_hire_station"), "");
}

TEST_F(HireStationTest, WorkersHiredAtTheDeskMoveTheSignOnAndTheLastOneHidesIt) {
    ASSERT_NE(BootWithStaff(RICH, ""), nullptr);
    HireStaffStation* station = Station();
    ASSERT_EQ(station->currentStaffId, MIA);
    // The staff panel hires while she is nowhere near the station.
    struct Step {
        int hired;
        bool offered;
        int next;
        int price;
    };
    const Step steps[] = {
        {MIA, true, LEO, LEO_PRICE},
        {LEO, true, ADA, ADA_PRICE},
        {ADA, false, -1, 0},  // Noor's machine is not bought
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hired);
        ASSERT_TRUE(StaffService::Instance()->HireStaff(step.hired));
        // The station did not make this hire, so it gets one look-again interval and half a second
        // of slack to catch up.
        Seconds(HireStaffStation::LOOK_AGAIN_SECONDS + 0.5f);
        EXPECT_EQ(station->HasOffer(), step.offered) << "what the sign offers is who is for hire";
        EXPECT_EQ(station->VisualAreaShown(), step.offered);
        // Without an offer there is no next worker to compare, so the last step's -1 and 0 are not
        // read.
        if (step.offered) {
            EXPECT_EQ(station->currentStaffId, step.next);
            EXPECT_EQ(station->cost, step.price);
            EXPECT_EQ(station->costText->text(), fmt::format("{} $", step.price));
        }
    }
}

TEST_F(HireStationTest, NoPaymentStartsDuringTheHireSequence) {
    ASSERT_NE(BootWithStaff(RICH, ""), nullptr);
    HireStaffStation* station = Station();
    StandAt(station);
    ASSERT_TRUE(RunUntil([] { return Hired(MIA); }, 40.0f));
    const int after = Coins();
    // Stops 0.1 s short of the moment payment may resume, so the loop stays inside the pause; at
    // 60 frames a second, 1.9 s would be 114 frames.
    const float quiet = HireStaffStation::NEXT_OFFER_PAYABLE_SECONDS - 0.1f;
    for (int i = 0; i < static_cast<int>(quiet * 60.0f); ++i) {
        Frames(1);
        ASSERT_EQ(Coins(), after) << "a payment started " << i << " frames into the sequence";
        ASSERT_EQ(station->BalesInFlight(), 0);
    }
    EXPECT_TRUE(RunUntil([] { return Hired(LEO); }, 40.0f)) << "then Leo is hired as usual";
}

TEST_F(HireStationTest, AWorkerHiredElsewhereMeanwhileIsNotChargedAgainAndThePartPaidCarriesOver) {
    ASSERT_NE(BootWithStaff(RICH, ""), nullptr);
    HireStaffStation* station = Station();
    StandAt(station);
    // CostAfterLandings counts bales still in the air, so at least 50 coins have left the purse
    // here though some may not have landed.
    ASSERT_TRUE(RunUntil([&] { return station->CostAfterLandings() <= MIA_PRICE - 50; }, 10.0f));
    // The staff panel hires Mia at her full price while the station takes its coins.
    ASSERT_TRUE(StaffService::Instance()->HireStaff(MIA, MIA_PRICE));
    // Read after the panel's hire, so Mia's panel price stays out of the comparison below.
    const int afterPanel = Coins();
    // Bales in flight must land before she leaves, because they belong to the credit checked
    // below; walking away then keeps her from paying on towards Leo.
    ASSERT_TRUE(RunUntil([&] { return station->BalesInFlight() == 0 && !station->IsPaying(); }, 5.0f));
    WalkAway();
    Seconds(2.0f);
    EXPECT_EQ(station->currentStaffId, LEO);
    // The credit is whatever is missing from Leo's full price: 150 with 90 still owed would mean
    // 60 carried over.
    const int paid = LEO_PRICE - station->cost;
    EXPECT_GE(paid, 50) << "what was paid for Mia counts towards Leo";
    EXPECT_LE(afterPanel - Coins(), paid) << "nothing but the bales already on their way was taken";
    EXPECT_FALSE(Hired(LEO));
}

}  // namespace
}  // namespace tt::test
