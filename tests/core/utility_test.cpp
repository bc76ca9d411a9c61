/*
 * Checks small helpers against results worked out by hand: dates and clocks, time and number
 * texts, distances and curves, random picks, flags and jump heights. The clock tests share one
 * process-wide override that Timestamp::Now returns in place of the real time; 0 means no
 * override, and they put it back when done. SimulatedClock lays its own time over that override
 * for as long as it lives. The jump test likewise edits the shared configuration and resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/collection_utility.h"
#include "core/game_math.h"
#include "core/simulated_clock.h"
#include "core/time_display_utility.h"
#include "core/timestamp.h"
#include "engine/random.h"

namespace tt::test {
namespace {

TEST(Timestamp, CivilDatesAndSixtyFourBitDifferences) {
    EXPECT_EQ(Timestamp::GetByDate({2024, 1, 1, 0, 0, 0}), 1704067200);
    EXPECT_EQ(Timestamp::GetByDate({1970, 1, 1, 0, 0, 1}), 1);
    // The year 2000 has a 29 February because it divides by 400. The stamp is 11016 whole days
    // plus 43200 seconds for noon.
    EXPECT_EQ(Timestamp::GetByDate({2000, 2, 29, 12, 0, 0}), 951825600);
    // Past 2038 the stamp keeps counting.
    EXPECT_EQ(Timestamp::GetByDate({2100, 1, 1, 0, 0, 0}), 4102444800) << "64-bit: no limit in 2038";
    // The span runs from the first argument to the second and here covers the full 32-bit range,
    // 2^32 - 1 seconds, so it has to be computed in 64 bits. The lowest int is written as a
    // subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(Timestamp::SecondsBetween(-2147483647 - 1, 2147483647), 4294967295LL);
    Timestamp::SetOverride(4'000'000'000);
    EXPECT_EQ(Timestamp::Now(), 4'000'000'000);
    Timestamp::SetOverride(0);
    EXPECT_LT(Timestamp::SecondsBetween(1000, 10), 0)
        << "a clock set back gives a negative span, not a huge one";
}

// Headless runs play hours in seconds: the clock they read must follow the
// simulated time (whole seconds), and hand the real clock back afterwards.
TEST(SimulatedClock, NowFollowsSimulatedSecondsAndRestoresTheClock) {
    // An override set beforehand gives the clock something to restore. The second block below
    // covers the other case, with none set.
    Timestamp::SetOverride(2'000'000'000);
    {
        SimulatedClock clock;
        EXPECT_EQ(Timestamp::Now(), 2'000'000'000);
        // 18000 steps of 1/60 second make 300 seconds. 1/60 has no exact binary form and Now()
        // gives whole seconds, so the sum may read as 299; that is the reason for the tolerance of
        // 1 and for the bound of 299 further down.
        for (int f = 0; f < 60 * 60 * 5; ++f) clock.Advance(1.0 / 60.0);
        EXPECT_NEAR(static_cast<double>(Timestamp::Now() - 2'000'000'000), 300.0, 1.0)
            << "five simulated minutes, however fast they ran";
        // A negative step must change nothing. If it were subtracted, about 200 seconds would be
        // left of the 300.
        clock.Advance(-100.0);
        EXPECT_GE(Timestamp::Now(), 2'000'000'299) << "time never runs back";
    }
    EXPECT_EQ(Timestamp::Now(), 2'000'000'000) << "the earlier override is back";
    Timestamp::SetOverride(0);
    {
        SimulatedClock clock;
        clock.Advance(10.0);
    }
    // Reads the override itself, since Now() would give the real time, which has no fixed value to
    // compare with.
    EXPECT_EQ(Timestamp::Override(), 0) << "the real clock again";
    {
        SimulatedClock clock(4'000'000'000);
        EXPECT_EQ(Timestamp::Now(), 4'000'000'000) << "a save left later than now starts the day it was left";
    }
}

TEST(TimeDisplayUtility, Texts) {
    // The short text drops the hours instead of turning them into minutes: 3700 seconds are 1 h 1
    // min 40 s, shown as "01:40" beside "01:01:40". Negative times show as zero.
    struct Case {
        double seconds;
        const char* justMinutes;
        const char* clock;
    } cases[] = {{59, "00:59", "00:00:59"},
                 {3600, "00:00", "01:00:00"},
                 {3700, "01:40", "01:01:40"},
                 {-5, "00:00", "00:00:00"}};
    for (auto& c : cases) {
        EXPECT_EQ(TimeDisplayUtility::GetClockTimeTextJustMinutes(c.seconds), c.justMinutes) << c.seconds;
        EXPECT_EQ(TimeDisplayUtility::GetClockTimeText(c.seconds), c.clock) << c.seconds;
    }
    // Counts all whole minutes, hours included: 3700 / 60 gives 61, not the 1 within the hour.
    EXPECT_EQ(TimeDisplayUtility::GetMinute(3700), 61);
    // This argument is in minutes, not seconds. Only the largest unit is shown, so 130 minutes
    // give "2h" and the other 10 are dropped, while half a minute becomes "30sec".
    EXPECT_EQ(TimeDisplayUtility::GetTotalTimeText(130), "2h");
    EXPECT_EQ(TimeDisplayUtility::GetTotalTimeText(5), "5min");
    EXPECT_EQ(TimeDisplayUtility::GetTotalTimeText(0.5), "30sec");
}

TEST(GameMath, RangeTestsAtTheBoundary) {
    // The points are exactly 5 apart (9 + 16 = 25), with no rounding involved. At that distance a
    // point is neither in nor out of range unless the last argument makes the border count.
    Vec3 a{0, 0, 0}, b{3, 0, 4};
    EXPECT_FALSE(GameMath::IsInRange(a, b, 5.0f));
    EXPECT_TRUE(GameMath::IsInRange(a, b, 5.0f, true));
    EXPECT_FALSE(GameMath::IsOutRange(a, b, 5.0f));
    EXPECT_TRUE(GameMath::IsOutRange(a, b, 5.0f, true));
    EXPECT_TRUE(GameMath::IsInRange(a, b, 5.01f));
}

TEST(GameMath, FormatNumber) {
    // At most two decimals are kept and closing zeros are dropped: 1234567 / 1000000 rounds to
    // 1.23, while 1500 gives 1.5 and not 1.50.
    struct Case {
        double n;
        const char* text;
    } cases[] = {{0, "0"},        {12.345, "12.35"},  {999, "999"}, {1500, "1.5K"},
                 {2000000, "2M"}, {1234567, "1.23M"}, {3e9, "3B"}};
    for (auto& c : cases) EXPECT_EQ(GameMath::FormatNumber(c.n), c.text) << c.n;
    // Zero and negative numbers count as having no digits, so a caller cannot rely on getting at
    // least 1.
    EXPECT_EQ(GameMath::GetNumberOfDigit(0), 0);
    EXPECT_EQ(GameMath::GetNumberOfDigit(-5), 0);
    EXPECT_EQ(GameMath::GetNumberOfDigit(1000), 4);
    EXPECT_FLOAT_EQ(GameMath::MapBetweenValues(5, 0, 10, 100, 200), 150);
    // At 0.5 the three points weigh 1/4, 1/2 and 1/4, so x = 0.5 + 0.5 = 1 and y = 0.5 * 2 = 1:
    // the curve reaches half the height of its middle point.
    Vec3 mid = GameMath::LerpQuadraticBezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

TEST(ListExtensions, PicksAndShuffles) {
    // A fixed seed makes the 200 draws below the same on each run. They must reach all five
    // numbers, the first and last included.
    Random::Seed(7);
    std::vector<int> empty;
    EXPECT_FALSE(ListExtensions::GetRandom(empty).has_value());
    EXPECT_EQ(ListExtensions::GetRandomOr(empty, 998), 998);
    std::vector<int> list{1, 2, 3, 4, 5};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(*ListExtensions::GetRandom(list));
    EXPECT_EQ(seen.size(), 5u);
    auto shuffled = ListExtensions::ShuffleToList(list);
    // Multisets ignore the order but keep repeats, so a lost or doubled element shows up while any
    // shuffle passes.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              std::multiset<int>(list.begin(), list.end()));
    EXPECT_TRUE(ListExtensions::ShuffleToList(empty).empty());
}

TEST(EnumExtensions, ContainsAndComparer) {
    // AB has both bits set (1 | 2 = 3). Contains wants every bit of its second argument: A shares
    // one bit with AB but lacks the other, so the answer is false.
    enum class Flags { A = 1, B = 2, AB = 3 };
    EXPECT_TRUE(EnumExtensions::Contains(Flags::AB, Flags::B));
    EXPECT_FALSE(EnumExtensions::Contains(Flags::A, Flags::AB));
    IntegerComparer up, down{true};
    EXPECT_EQ(up.Compare(1, 9), -1);
    EXPECT_EQ(down.Compare(1, 9), 1);
    // Subtracting these two would leave the range of int, so the comparer has to compare them
    // directly.
    EXPECT_EQ(up.Compare(-2147483647 - 1, 2147483647), -1) << "no overflow in the difference";
}

}  // namespace
}  // namespace tt::test

#include "core/configuration_service.h"
#include "core/game_utility.h"
#include "core/identifiers.h"
#include "harness.h"

namespace tt::test {
namespace {

class JumpPowerTest : public EngineTest {};

TEST_F(JumpPowerTest, HeightsAreCappedAndScaleCounts) {
    ConfigurationService::ResetForTests();
    // The expected sums below are built on this 2.5, so it is set here and not taken from the
    // configuration file.
    ConfigurationService::Mutable().AnimJumpPower = 2.5f;
    auto* t = GameObject::Create("item")->transform();
    t->SetPosition({0, 1, 0});
    t->SetLocalScale({2, 0, 0});
    // The result is a height plus the item's scale times the jump power: 1 + 2 * 2.5 = 6. With a
    // target at 9 the height stops at 3, giving 8. The local version stops at 2 and leaves the
    // scale out: 2 + 2.5 = 4.5.
    EXPECT_FLOAT_EQ(GameUtility::GetJumpPower(t, {0, 0.5f, 0}), 1 + 2 * 2.5f);
    EXPECT_FLOAT_EQ(GameUtility::GetJumpPower(t, {0, 9, 0}), 3 + 2 * 2.5f) << "height capped at 3";
    EXPECT_FLOAT_EQ(GameUtility::GetJumpPowerLocal(t, {0, 9, 0}), 2 + 2.5f) << "local flights cap at 2";
    ConfigurationService::ResetForTests();
}

TEST(Identifiers, OfflineIncomeKeys) {
    EXPECT_EQ(OfflineIncomeKey(3, OfflineData::CashRegister), 301);
    EXPECT_EQ(OfflineIncomeKey(12, OfflineData::SupplyStation), 1202);
}

}  // namespace
}  // namespace tt::test
