// Customer spawning on the real content: the cap by free reading tables (and
// the frenzy multiplier), the spawn period, the count that rises on the way
// in and falls only for counted customers leaving through the despawn point,
// and a spawn that cannot finish giving its count back.
#include "ai/customer_spawn_point.h"

#include <algorithm>

#include "ai/destroy_point.h"
#include "ai/spawn_manager.h"
#include "ai_fixture.h"
#include "core/event_service.h"

namespace tt::test {

class CustomerSpawnTest : public AiTest {
protected:
    CustomerSpawnTest() {
        ConfigurationService::Mutable().CustomerPoolTypes = {PoolType::CustomerNormal};
        ConfigurationService::Mutable().CustomerSpawnPeriod = 5.0f;
    }
    CustomerSpawnPoint* MakeSpawnPoint() {
        GameObject* go = GameObject::Create("CustomerSpawnPoint");
        go->transform()->SetPosition(Vec3(0.0f, 0.0f, -6.0f));
        return go->AddComponent<CustomerSpawnPoint>();
    }
    DestroyPoint* MakeDestroyPoint() {
        return GameObject::Create("DestroyPoint")->AddComponent<DestroyPoint>();
    }
    // Customers standing in the store (taken from their pool and not returned).
    int Customers() {
        int n = 0;
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Customer")) ++n;
        return n;
    }
    GameObject* AnyCustomer() {
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Customer")) return go;
        return nullptr;
    }
};

TEST_F(CustomerSpawnTest, NoFreeReadingTableMeansNoCustomer) {
    MakeTable("Desk.Empty", 0);
    CustomerSpawnPoint* point = MakeSpawnPoint();
    Seconds(20.0f);
    EXPECT_EQ(Customers(), 0);
    EXPECT_EQ(point->CurrentCustomerCount(), 0);
}

TEST_F(CustomerSpawnTest, TwoFreeDesksLetTwoCustomersInOnePeriodApart) {
    MakeTable("Desk.A", 3);
    MakeTable("Desk.B", 3);
    CustomerSpawnPoint* point = MakeSpawnPoint();
    Seconds(4.9f);
    EXPECT_EQ(Customers(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Customers(), 1);
    Seconds(4.8f);
    EXPECT_EQ(Customers(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Customers(), 2);
    Seconds(15.0f);
    EXPECT_EQ(Customers(), 2) << "the cap is the number of free desks";
    EXPECT_EQ(point->CurrentCustomerCount(), 2);
}

TEST_F(CustomerSpawnTest, CapIsFreeDesksTimesTheFrenzyMultiplierRoundedDown) {
    struct Case {
        int desks;
        float multiplier;
        int cap;
    };
    for (const Case c :
         {Case{1, 1.0f, 1}, Case{1, 2.0f, 2}, Case{1, 1.5f, 1}, Case{3, 0.5f, 1}, Case{2, 0.0f, 0}}) {
        std::vector<GameObject*> made;
        for (int i = 0; i < c.desks; ++i)
            made.push_back(MakeTable("Desk." + std::to_string(i), 2)->gameObject());
        CustomerSpawnPoint* point = MakeSpawnPoint();
        SpawnManager::Instance()->SetMaxCustomerMultiplier(c.multiplier);
        Seconds(1.1f);
        EXPECT_FLOAT_EQ(point->FrenzyMultiplier(), c.multiplier);
        EXPECT_EQ(point->CustomerCap(), c.cap) << c.desks << " desks x " << c.multiplier;
        for (GameObject* go : made) Object::Destroy(go);
        Object::Destroy(point->gameObject());
        Frames(1);
    }
}

// Whichever pools the customers come from, none grows in play: a rising cap
// builds every customer pool up to it at once. Only Extend pools grow, and
// the cap falling leaves what was built.
TEST_F(CustomerSpawnTest, ARisingCapBuildsEveryCustomerPoolUpToItAtOnce) {
    ConfigurationService::Mutable().CustomerPoolTypes = {PoolType::CustomerNormal, PoolType::CustomerVip};
    MakeTable("Desk.A", 3);
    MakeTable("Desk.B", 3);
    PoolingSystem* pools = PoolingSystem::Instance();
    CustomerSpawnPoint* point = MakeSpawnPoint();
    SpawnManager::Instance()->SetMaxCustomerMultiplier(6.0f);
    Seconds(1.1f);  // the desks register a moment after they start
    ASSERT_EQ(point->CustomerCap(), 12);
    EXPECT_EQ(Customers(), 0) << "built, not let in";
    for (PoolType type : {PoolType::CustomerNormal, PoolType::CustomerVip})
        EXPECT_GE(pools->InstanceCount(type), 12) << EnumName(type);
    const int normal = pools->InstanceCount(PoolType::CustomerNormal);
    SpawnManager::Instance()->SetMaxCustomerMultiplier(1.0f);
    Seconds(30.0f);
    EXPECT_EQ(pools->InstanceCount(PoolType::CustomerNormal), normal) << "no pool grew or shrank";
    EXPECT_EQ(pools->Reserve(PoolType::CustomerNormal, 3), normal) << "already past it";
    EXPECT_EQ(pools->Reserve(PoolType::Undefined, 3), 0) << "no such pool";
}

TEST_F(CustomerSpawnTest, LeavingCustomersAreUncountedOnceAndTheCountNeverGoesBelowZero) {
    MakeTable("Desk.A", 3);
    CustomerSpawnPoint* point = MakeSpawnPoint();
    DestroyPoint* exit = MakeDestroyPoint();
    Seconds(5.2f);
    GameObject* customer = AnyCustomer();
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(point->CurrentCustomerCount(), 1);

    exit->DestroyCharacter(customer);
    exit->DestroyCharacter(customer);  // asked twice on the way out
    Frames(2);
    EXPECT_EQ(point->CurrentCustomerCount(), 0);
    EXPECT_FALSE(customer->activeInHierarchy()) << "back in its pool";
    exit->DestroyCharacter(customer);  // already home
    Frames(2);
    EXPECT_EQ(point->CurrentCustomerCount(), 0);

    // A customer nobody counted (taken from the pool by hand) leaves without uncounting anyone.
    GameObject* stranger = PoolingSystem::Instance()->Create(PoolType::CustomerNormal, nullptr);
    ASSERT_NE(stranger, nullptr);
    Seconds(5.0f);
    ASSERT_EQ(point->CurrentCustomerCount(), 1) << "a new customer came in for the free desk";
    exit->DestroyCharacter(stranger);
    Frames(2);
    EXPECT_EQ(point->CurrentCustomerCount(), 1);
    EXPECT_FALSE(stranger->activeInHierarchy());

    EventService::Instance()->OnCustomerCountChanged(false);
    EventService::Instance()->OnCustomerCountChanged(false);
    EXPECT_EQ(point->CurrentCustomerCount(), 0);
}

TEST_F(CustomerSpawnTest, ASpawnCutShortGivesItsCountBack) {
    MakeTable("Desk.A", 3);
    CustomerSpawnPoint* point = MakeSpawnPoint();
    Seconds(1.1f);
    point->Spawn();
    EXPECT_EQ(point->CurrentCustomerCount(), 1);
    point->gameObject()->SetActive(false);
    Frames(3);
    point->gameObject()->SetActive(true);
    EXPECT_EQ(point->CurrentCustomerCount(), 0);
    EXPECT_FALSE(point->IsSpawning());
    EXPECT_EQ(Customers(), 0);

    // A pool that cannot give a customer undoes its count too.
    ConfigurationService::Mutable().CustomerPoolTypes = {PoolType::RollStaff};  // no pool holds it
    CustomerSpawnPoint* vip = MakeSpawnPoint();
    vip->Spawn();
    Frames(3);
    EXPECT_EQ(vip->CurrentCustomerCount(), 0);
    EXPECT_FALSE(vip->IsSpawning());
}

TEST_F(CustomerSpawnTest, ADestroyedSpawnPointLeavesNoListener) {
    const std::size_t before = EventService::Instance()->OnCustomerCountChanged.ListenerCount();
    CustomerSpawnPoint* point = MakeSpawnPoint();
    EXPECT_EQ(EventService::Instance()->OnCustomerCountChanged.ListenerCount(), before + 1);
    Object::Destroy(point->gameObject());
    Frames(1);
    EXPECT_EQ(EventService::Instance()->OnCustomerCountChanged.ListenerCount(), before);
    EventService::Instance()->OnCustomerCountChanged(true);  // reaches nobody gone
}

TEST_F(CustomerSpawnTest, AnEmptyCustomerPoolListIsNamedAtLoadAndSpawnsNobody) {
    ConfigurationService::Mutable().CustomerPoolTypes.clear();
    MakeTable("Desk.A", 3);
    MakeSpawnPoint();
    EXPECT_TRUE(
        Log::Contains("Configurations/GameConfigurations.json: $.CustomerPoolTypes: must list at least one"));
    Seconds(6.0f);
    EXPECT_EQ(Customers(), 0);
}

}  // namespace tt::test
