/*
 * Checks that changing a currency balance ends at the right number and that the change event
 * reports what was really added. Apart from the saved-game test, the tests set a balance,
 * subscribe to the coin event, exchange, and compare the returned value or the event's figures
 * with the expected ones. Balances belong to the saved game's Currency map, so the service and
 * DataService work on one state. The handlers capture locals by reference, so they are
 * unsubscribed before those locals go out of scope.
 */
#include "economy/exchange_service.h"

#include "core/core_fixture.h"

namespace tt::test {
namespace {

class ExchangeTest : public CoreTest {};

TEST_F(ExchangeTest, MethodsTable) {
    struct Case {
        int balance, change;
        ExchangeMethod method;
        bool ok;
        // The event carries the change really applied, not the one asked for: 30 with -50 under
        // ClampZero stops at 0, so -30 is reported.
        int after, appliedInEvent;
        bool eventRaised;
    } cases[] = {
        {30, -50, ExchangeMethod::ClampZero, true, 0, -30, true},
        {30, -50, ExchangeMethod::LimitZero, false, 30, 0, false},
        {30, -50, ExchangeMethod::UnChecked, true, -20, -50, true},
        {30, -30, ExchangeMethod::LimitZero, true, 0, -30, true},
        {30, 0, ExchangeMethod::UnChecked, true, 30, 0, true},
    };
    for (const Case& c : cases) {
        ExchangeService::SetValue(CurrencyType::Coin, c.balance);
        int events = 0, applied = 0, reported = 0;
        auto id =
            ExchangeService::OnDoExchange(CurrencyType::Coin).Subscribe([&](CurrencyType, int a, int v) {
                ++events;
                applied = a;
                reported = v;
            });
        // Starts at a number no row expects, so the refused LimitZero row proves that the
        // untouched balance of 30 is still written back.
        int value = -1;
        EXPECT_EQ(ExchangeService::DoExchange(CurrencyType::Coin, c.change, c.method, value), c.ok);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), c.after);
        EXPECT_EQ(events, c.eventRaised ? 1 : 0);
        if (c.eventRaised) {
            EXPECT_EQ(applied, c.appliedInEvent);
            EXPECT_EQ(reported, c.after);
        }
        ExchangeService::OnDoExchange(CurrencyType::Coin).Unsubscribe(id);
    }
}

TEST_F(ExchangeTest, ClampValueCapsFromAbove) {
    int value = 0;
    int applied = 0;
    auto id = ExchangeService::OnDoExchange(CurrencyType::Coin).Subscribe([&](CurrencyType, int a, int) {
        applied = a;
    });
    ExchangeService::SetValue(CurrencyType::Coin, 90);
    EXPECT_TRUE(ExchangeService::DoExchangeClamped(CurrencyType::Coin, 20, 100, value));
    EXPECT_EQ(applied, 10);
    EXPECT_EQ(value, 100);
    ExchangeService::SetValue(CurrencyType::Coin, 120);
    // 120 + 5 = 125 is cut to the cap of 100, so the applied change is -20 although 5 was asked
    // for.
    EXPECT_TRUE(ExchangeService::DoExchangeClamped(CurrencyType::Coin, 5, 100, value));
    EXPECT_EQ(applied, -20) << "the cap also lowers a balance above it";
    EXPECT_EQ(value, 100);
    ExchangeService::OnDoExchange(CurrencyType::Coin).Unsubscribe(id);
}

TEST_F(ExchangeTest, BalancesLiveInTheSavedGame) {
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Supply, 0), 0);
    EXPECT_TRUE(DataService::GetData().Currency->Contains(CurrencyType::Supply))
        << "first read adds the entry";
    DataService::GetData().Currency.reset();  // a save with "Currency": null
    // The exchange has to create the missing map again and count from 0, which gives 15.
    ExchangeService::DoExchange(CurrencyType::Coin, 15, ExchangeMethod::UnChecked);
    EXPECT_EQ(*DataService::GetData().Currency->Find(CurrencyType::Coin), 15);
}

TEST_F(ExchangeTest, BalancesSaturateAtTheLimitsInsteadOfWrapping) {
    constexpr int MAX = 2147483647;
    constexpr int MIN = -MAX - 1;
    struct Case {
        int balance, change, after, applied;
    } cases[] = {
        {MAX, 1, MAX, 0},
        {MAX, 98, MAX, 0},
        {MAX - 10, 100, MAX, 10},
        {MIN + 5, -100, MIN, -5},
    };
    for (const Case& c : cases) {
        ExchangeService::SetValue(CurrencyType::Coin, c.balance);
        // -1 cannot be mistaken for the 0 expected at the limit, so those rows also prove that the
        // event is raised when nothing was added.
        int applied = -1;
        auto id = ExchangeService::OnDoExchange(CurrencyType::Coin).Subscribe([&](CurrencyType, int a, int) {
            applied = a;
        });
        int value = 0;
        EXPECT_TRUE(
            ExchangeService::DoExchange(CurrencyType::Coin, c.change, ExchangeMethod::UnChecked, value));
        EXPECT_EQ(value, c.after) << c.balance << " + " << c.change;
        EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), c.after);
        EXPECT_EQ(applied, c.applied) << "the event tells what was really added";
        ExchangeService::OnDoExchange(CurrencyType::Coin).Unsubscribe(id);
    }
    int value = 0;
    ExchangeService::SetValue(CurrencyType::Coin, MAX - 5);
    EXPECT_TRUE(ExchangeService::DoExchangeClamped(CurrencyType::Coin, 100, MAX, value));
    EXPECT_EQ(value, MAX);
}

}  // namespace
}  // namespace tt::test
