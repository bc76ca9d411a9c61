// Steady play on the real first floor allocates nothing: customers shop and
// pay at the till while the player stands there, and the 600 frames after a
// warm-up (pools, slot lists and save records at their working size) make no
// heap allocation at all. Money she takes and never spends grows the world
// (each bale on her back is one more object), so before the counted frames
// she spends it: the pooled bales are then there for the next payments.
#include <gtest/gtest.h>

#include "core/event_service.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "heap_counter.h"
#include "interactables/cash_register_interactable.h"

namespace tt::test {
namespace {

constexpr const char* TILL_ID = "shop_registerdesk";
constexpr float WARM_UP_SECONDS = 120.0f;
constexpr int COUNTED_FRAMES = 600;

class SteadyPlayTest : public FloorTest {
protected:
    // Past the tutorial with every first-floor tile bought, so every shelf sells.
    SteadyPlayTest() { StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})"); }
    static void Restock() {
        for (Interactable* it : InteractionManager::Instance()->GetAllInteractables()) {
            auto* shelf = dynamic_cast<ContainerInteractable*>(it);
            if (!shelf || dynamic_cast<CashRegisterInteractable*>(it) || shelf->isLimitless) continue;
            for (int guard = shelf->GetCapacity(); guard > 0 && shelf->ownedItemAmount < shelf->GetCapacity();
                 --guard)
                shelf->AddItem(shelf->transform()->Position());
        }
    }
};

TEST_F(SteadyPlayTest, BusyFloorWithThePlayerAtTheTillAllocatesNothing) {
    if (!HeapCounter::Available()) GTEST_SKIP() << "the sanitizer owns operator new";
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* till = Station<CashRegisterInteractable>(TILL_ID);
    ASSERT_NE(till, nullptr);
    player->transform()->SetPosition(till->GetCashierWaitPos());
    int served = 0;
    const std::uint32_t subscription =
        EventService::Instance()->OnCustomerServed.Subscribe([&served](std::int32_t) { ++served; });
    for (float t = 0.0f; t < WARM_UP_SECONDS; t += 10.0f) {
        Restock();
        Seconds(10.0f);
    }
    Restock();
    // She spends what she took at the till: the bales go back to their pool.
    ASSERT_TRUE(InteractionManager::Instance()->RemoveCashFromMainInteractor(
        ExchangeService::GetValue(CurrencyType::Coin, 0)));
    Frames(1);
    const int servedBefore = served;
    const std::uint64_t before = HeapCounter::Count();
    Loop::RunFrames(world, COUNTED_FRAMES);
    const std::uint64_t allocations = HeapCounter::Count() - before;
    EventService::Instance()->OnCustomerServed.Unsubscribe(subscription);
    EXPECT_GT(served, 0) << "no customer paid during the warm-up: the floor is not busy";
    EXPECT_GT(served - servedBefore, 0) << "no customer paid while the frames were counted";
    EXPECT_EQ(allocations, 0u) << "heap allocations in " << COUNTED_FRAMES << " frames of steady play";
}

}  // namespace
}  // namespace tt::test
