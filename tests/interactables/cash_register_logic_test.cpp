// The till's rules that need no scene: the cashier pace and the customer
// queue, the payment of a basket, and the money earned while the game was
// closed (including a clock set back and stamps at the 32-bit edges).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "carry/carry_fixture.h"
#include "core/data_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "interactables/cashier_queue.h"
#include "interactables/offline_income.h"
#include "interactables/queue_interactor.h"
#include "interactables/register_payment.h"

namespace tt::test {

// gtest builds a new fixture object for each test, so every test starts with an empty queue and no
// cashiers.
class CashierQueueTest : public CoreTest {
protected:
    // The component on a bare game object serves as an identity for the queue, so the same helper
    // makes both cashiers and customers.
    QueueInteractor* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<QueueInteractor>();
    }
    CashierQueue queue;
};

TEST_F(CashierQueueTest, NobodyIsServedWithoutACashier) {
    QueueInteractor* a = Make("A");
    queue.Enqueue(a);
    // The last time is about eleven days on, so no length of waiting can stand in for a cashier.
    for (float now : {0.0f, 10.0f, 1e6f}) EXPECT_FALSE(queue.CheckCustomerTurn(a, now));
    EXPECT_EQ(queue.CashierTransportTime(), CashierQueue::NO_CASHIER_TIME);
}

// Two cashiers at 1.5 s and 0.8 s: the faster one sets the pace, counted
// from the previous departure; only the head may pay.
TEST_F(CashierQueueTest, TwoCashiersServeOneCustomerPerFastestHandOver) {
    QueueInteractor* slow = Make("Slow");
    QueueInteractor* fast = Make("Fast");
    QueueInteractor* customers[3] = {Make("C1"), Make("C2"), Make("C3")};
    ASSERT_TRUE(queue.AddCashier(slow, 1.5f, "Slow"));
    ASSERT_TRUE(queue.AddCashier(fast, 0.8f, "Fast"));
    EXPECT_FLOAT_EQ(queue.CashierTransportTime(), 0.8f);
    for (QueueInteractor* c : customers) EXPECT_TRUE(queue.Enqueue(c));
    EXPECT_FALSE(queue.Enqueue(customers[1])) << "queued once";

    // The queue takes the time as an argument, so the test can step over the pace limits without
    // running frames.
    float now = 100.0f;
    EXPECT_TRUE(queue.CheckCustomerTurn(customers[0], now));
    EXPECT_FALSE(queue.CheckCustomerTurn(customers[1], now)) << "not the head";
    ASSERT_TRUE(queue.Dequeue(customers[0], now));
    // The departure at 100 restarts the pace: at 100.79 the 0.8 s hand-over is still running, at
    // 100.81 it is over. Checking just beside the limit avoids relying on an exact float
    // comparison.
    EXPECT_FALSE(queue.CheckCustomerTurn(customers[1], now + 0.79f));
    EXPECT_TRUE(queue.CheckCustomerTurn(customers[1], now + 0.81f));

    // The fast cashier goes: the pace falls back to the slow one.
    ASSERT_TRUE(queue.RemoveCashier(fast, "Fast"));
    EXPECT_FLOAT_EQ(queue.CashierTransportTime(), 1.5f);
    // The instant 100.81 was allowed a moment ago and is now too early. The pace must therefore be
    // worked out from the cashiers present at the check, not fixed when the last customer left.
    EXPECT_FALSE(queue.CheckCustomerTurn(customers[1], now + 0.81f));
    EXPECT_TRUE(queue.CheckCustomerTurn(customers[1], now + 1.51f));
}

TEST_F(CashierQueueTest, LeavingFromTheMiddleKeepsTheOthersInOrder) {
    QueueInteractor* c[4] = {Make("C1"), Make("C2"), Make("C3"), Make("C4")};
    for (QueueInteractor* x : c) queue.Enqueue(x);
    ASSERT_TRUE(queue.Dequeue(c[1], 5.0f));
    // This second call carries a later time, 6, so that the check at the end can tell whether a
    // failed departure moved the stamp.
    EXPECT_FALSE(queue.Dequeue(c[1], 6.0f)) << "already gone";
    EXPECT_EQ(queue.PlaceOf(c[0]), 1);
    EXPECT_EQ(queue.PlaceOf(c[2]), 2);
    EXPECT_EQ(queue.PlaceOf(c[3]), 3);
    // Places count from 1, which leaves 0 free to mean "not in the queue".
    EXPECT_EQ(queue.PlaceOf(c[1]), 0);
    EXPECT_FLOAT_EQ(queue.LastCustomerInteractTime(), 5.0f) << "only a real departure restarts the pace";
}

TEST_F(CashierQueueTest, DuplicateAndMissingCashiersAreLoggedAndIgnored) {
    QueueInteractor* a = Make("A");
    ASSERT_TRUE(queue.AddCashier(a, 1.0f, "Ayla"));
    // The repeat offers a faster 0.2 s. If it replaced or joined the first entry, the pace below
    // would read 0.2 instead of 1.0.
    EXPECT_FALSE(queue.AddCashier(a, 0.2f, "Ayla"));
    EXPECT_FLOAT_EQ(queue.CashierTransportTime(), 1.0f);
    EXPECT_TRUE(Log::Contains("Ayla cashier already added"));
    ASSERT_TRUE(queue.RemoveCashier(a, "Ayla"));
    EXPECT_FALSE(queue.RemoveCashier(a, "Ayla"));
    EXPECT_TRUE(Log::Contains("Ayla couldn't removed"));
    // The failed second removal must not push the count below zero.
    EXPECT_EQ(queue.CashierCount(), 0);
}

class RegisterPaymentTest : public CarryTest {};

// Three items of cost 2: 6 bales at ratio 0 (never doubled), 12 above 1
// (always doubled); in between each item draws on its own.
TEST_F(RegisterPaymentTest, BasketPaysEachItemsCostDoubledOnADrawBelowTheRatio) {
    CollectableObjectCollection c;
    c.CollectableObjects = {Entry(SHIRT, CollectableObjectType::Products, CarryPointType::Elbows,
                                  PoolType::SupplyTicket, PoolType::Undefined, PoolType::SupplyTicket)};
    // Cost is set on the collection before it is installed, because the payment looks up each
    // item's cost by its id.
    c.CollectableObjects[0].Cost = 2;
    CollectableObjectService::SetCollectionForTests(c);
    const CollectableObject basket[3] = {CollectableObject(SHIRT, GMat{}), CollectableObject(SHIRT, GMat{}),
                                         CollectableObject(SHIRT, GMat{})};
    struct Case {
        float ratio;
        int expected;
    };
    for (const Case& k : {Case{0.0f, 6}, Case{1.01f, 12}, Case{5.0f, 12}}) {
        SCOPED_TRACE(k.ratio);
        // The payment is random, so a single run could give the right total by luck; at both ends
        // of the range all twenty runs must agree.
        for (int run = 0; run < 20; ++run) EXPECT_EQ(RegisterPayment::Total(basket, k.ratio), k.expected);
    }
    bool sawMixed = false;
    for (int run = 0; run < 200; ++run) {
        const int t = RegisterPayment::Total(basket, 0.5f);
        // Each doubled item adds 2 to the base of 6, so 0 to 3 doubled items give 6, 8, 10 or 12.
        // One draw shared by the whole basket could give only 6 or 12, which is why 8 or 10 must
        // turn up.
        EXPECT_TRUE(t == 6 || t == 8 || t == 10 || t == 12) << t;
        sawMixed = sawMixed || t == 8 || t == 10;
    }
    EXPECT_TRUE(sawMixed) << "each item draws on its own";
    // Id 999 is not in the installed collection, so it has no cost and adds nothing.
    const CollectableObject unknown[1] = {CollectableObject(999, GMat{})};
    EXPECT_EQ(RegisterPayment::Total(unknown, 0.0f), 0);
}

class OfflineIncomeTest : public CoreTest {};

TEST_F(OfflineIncomeTest, BalesFromTimeAwayMachinesAndCap) {
    // A period lasts 5 minutes, each machine earns 1 bale per period, and the cap is 50 bales per
    // machine. 27 minutes hold 5 whole periods, so two machines earn 10. A day holds 288 periods,
    // cut to 50, so two machines earn 100.
    const OfflineIncomeRules rules{5, 1, 50};
    constexpr std::int32_t T = 1'700'000'000;
    struct Case {
        const char* name;
        std::int32_t saved, now;
        int machines;
        int bales;
    };
    const Case cases[] = {
        {"27 minutes, 2 machines", T, T + 27 * 60, 2, 10},
        {"just under one period", T, T + 5 * 60 - 1, 2, 0},
        {"a day hits the cap", T, T + 86400, 2, 100},
        {"no machines", T, T + 86400, 0, 0},
        {"clock set back", T, T - 3600, 2, 0},
        {"stamp at the 32-bit maximum, clock at the minimum", INT32_MAX, INT32_MIN, 3, 0},
        {"from the 32-bit minimum to the maximum", INT32_MIN, INT32_MAX, 3, 150},
        {"across zero", -600, 600, 1, 4},
    };
    // The span from the 32-bit minimum to the maximum is 4294967295 seconds, which would wrap to
    // -1 in 32 bits and earn nothing instead of the capped 3 x 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OfflineIncome::Bales(c.saved, c.now, c.machines, rules), c.bales);
        EXPECT_GE(OfflineIncome::Periods(c.saved, c.now, rules.periodMinutes), 0);
    }
    EXPECT_EQ(OfflineIncome::Periods(T, T + 3600, 0), 0) << "a zero period earns nothing";
    // An hour is 12 periods, so a rate of -3 on two machines would give -72 without the lower
    // limit of 0.
    EXPECT_EQ(OfflineIncome::Bales(T, T + 3600, 2, {5, -3, 50}), 0) << "negative rules never pay back";
    // With every factor at its largest the product is far beyond 32 bits, and the result has to
    // stop at INT32_MAX rather than wrap.
    EXPECT_EQ(OfflineIncome::Bales(INT32_MIN, INT32_MAX, INT32_MAX, {1, INT32_MAX, INT32_MAX}), INT32_MAX);
}

TEST_F(OfflineIncomeTest, TimestampIsKeptPerLevelInTheSavedGame) {
    EXPECT_FALSE(OfflineIncome::ReadTimestamp(3).has_value());
    // With the whole section gone from the save, the first write has to create it again.
    DataService::GetData().Collectable.reset();
    OfflineIncome::WriteTimestamp(3, 1234);
    OfflineIncome::WriteTimestamp(4, 99);
    ASSERT_TRUE(OfflineIncome::ReadTimestamp(3).has_value());
    EXPECT_EQ(*OfflineIncome::ReadTimestamp(3), 1234);
    EXPECT_EQ(*OfflineIncome::ReadTimestamp(4), 99);
    // This looks into the saved data directly, because the entry and its key are what a later
    // session has to find.
    const auto* offline = DataService::GetData().Collectable->Find(InventoryType::OfflineData);
    ASSERT_NE(offline, nullptr);
    EXPECT_NE(offline->Find(301), nullptr);
}

}  // namespace tt::test
