/*
 * Checks that pooled objects given to a carrier return to their pools after being refused,
 * dropped, or sent home by a disabled carry point. Each test builds its points, notes the pool
 * counts, carries and drops through the controller, and compares the counts with that first
 * snapshot. The snapshot must come after the points are built and before the first carry, or the
 * comparison has no steady base.
 */
#include "carry/cpi_back_carry_point.h"
#include "carry/elbow_carry_point.h"
#include "carry/joint_stack_carry_point.h"
#include "carry/supply_carry_point.h"
#include "carry_fixture.h"
#include "core/pooling_system.h"

namespace tt::test {
namespace {

class CarryPoolingTest : public CarryTest {
protected:
    struct Counts {
        int queued = 0;
        int made = 0;
        bool operator==(const Counts&) const = default;
    };
    static Counts CountsOf(PoolType type) {
        PoolingSystem* pools = PoolingSystem::Instance();
        pools->InstantiatePool();
        return {pools->QueuedCount(type), pools->InstanceCount(type)};
    }
    CollectableObject Pooled(int id, PoolType type) {
        return CollectableObject(id, GMat{}, PoolingSystem::Instance()->Create(type, nullptr));
    }
    // Carries as many as offered; what the body refuses goes back to its pool, as a station does.
    void CarryAll(int id, PoolType type, int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            CollectableObject item = Pooled(id, type);
            // A fatal assertion leaves only this helper, so the calling test would run on with
            // fewer items than it asked for.
            ASSERT_TRUE(item.ActiveGameObject);
            // A refused item still belongs to the caller. Without this Destroy it would stay out
            // of its pool and the final counts could not match.
            if (!controller->CarryObject(item, seconds))
                PoolingSystem::Instance()->Destroy(type, item.ActiveGameObject.Get());
        }
    }
};

TEST_F(CarryPoolingTest, PoolsAreWholeAgainAfterACarryAndDropCycle) {
    character->Capacities = {3, 2, 3};
    AddPoint<CPI_BackCarryPoint>(CarryPointType::Back, "Back");
    AddPoint<SupplyCarryPoint>(CarryPointType::Hands, "Hands");
    AddPoint<ElbowCarryPoint>(CarryPointType::LeftElbow, "LeftElbow");
    AddPoint<ElbowCarryPoint>(CarryPointType::RightElbow, "RightElbow");
    Frames(1);
    const PoolType kinds[] = {PoolType::Money, PoolType::SupplyBook, PoolType::SupplyTicket};
    Counts before[3];
    for (int k = 0; k < 3; ++k) before[k] = CountsOf(kinds[k]);

    for (int round = 0; round < 2; ++round) {
        // More than fits, some still flying when they are dropped.
        CarryAll(BALE, PoolType::Money, 5, 0.0f);
        CarryAll(SUPPLY, PoolType::SupplyBook, 2, 0.0f);
        CarryAll(SUPPLY, PoolType::SupplyBook, 2, 0.5f);
        CarryAll(SHIRT, PoolType::SupplyTicket, 3, 0.5f);
        controller->DropObject(CollectableObjectType::Money, BALE, 2, true);
        controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, false);
        // 0.2 seconds is shorter than the 0.5 second flights begun above, so items accepted with
        // that time have not landed when everything is dropped.
        Seconds(0.2f);
        controller->DropAllCarriedObjects();
        Seconds(1.0f);
        // Both rounds are held against the one snapshot from before the loop, so an object lost in
        // either round shows.
        for (int k = 0; k < 3; ++k) {
            const Counts now = CountsOf(kinds[k]);
            EXPECT_EQ(now.queued, before[k].queued) << EnumName(kinds[k]) << " round " << round;
            EXPECT_EQ(now.made, before[k].made) << EnumName(kinds[k]) << " round " << round;
        }
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Supply(), 0);
}

TEST_F(CarryPoolingTest, JointedStackReturnsEveryNodeToItsPool) {
    character->Capacities.HandsCapacity = 4;
    GameObject* go = GameObject::Create("Stack", body->transform());
    // The object stays inactive until the point's type and node pool are set, and Initialize
    // follows once the point is active.
    go->SetActive(false);
    auto* stack = go->AddComponent<JointStackCarryPoint>();
    stack->SetCarryPointType(CarryPointType::Hands);
    stack->jointNodePoolType = PoolType::SupplyBook;
    go->SetActive(true);
    controller->Initialize();
    Frames(1);
    const Counts before = CountsOf(PoolType::SupplyBook);

    CarryAll(SUPPLY, PoolType::SupplyBook, 3, 0.0f);
    CarryAll(GLOVE, PoolType::SupplyBook, 2, 0.3f);  // one lands, one is refused
    // Count already includes the glove in its 0.3 second flight: 3 supplies and 1 glove make 4.
    // StackCount is read 0.5 seconds later, after the landing.
    ASSERT_EQ(stack->Count(), 4);
    Seconds(0.5f);
    EXPECT_EQ(stack->StackCount(), 4);
    controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true);  // from the middle
    controller->DropAllCarriedObjects();
    EXPECT_EQ(stack->StackCount(), 0);
    Frames(1);
    EXPECT_EQ(CountsOf(PoolType::SupplyBook), before);
    EXPECT_EQ(Supply(), 0);
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

TEST_F(CarryPoolingTest, DisablingAPointSendsItsObjectsHomeAndKeepsTheRecords) {
    character->Capacities.BackCapacity = 3;
    auto* back = AddPoint<CPI_BackCarryPoint>(CarryPointType::Back, "Back");
    Frames(1);
    const Counts before = CountsOf(PoolType::Money);
    CarryAll(BALE, PoolType::Money, 2, 0.0f);
    EXPECT_EQ(Coins(), 20);
    back->gameObject()->SetActive(false);
    // No frame passes after disabling, so the objects must be back in the pool by the time
    // SetActive returns.
    EXPECT_EQ(CountsOf(PoolType::Money), before);
    // The bales are still carried, and still the balance.
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(Coins(), 20);
    for (const auto& bale : back->GetCarriedObjects(CollectableObjectType::Money))
        EXPECT_FALSE(bale.ActiveGameObject);
    back->gameObject()->SetActive(true);
    // The records have no objects left, so dropping them must clear the balance without queueing a
    // bale twice; the last comparison would show the extra one.
    controller->DropAllCarriedObjects();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CountsOf(PoolType::Money), before);
}

}  // namespace
}  // namespace tt::test
