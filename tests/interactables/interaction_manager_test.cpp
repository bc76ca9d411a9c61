/*
 * Puts test stations, containers and interactors into a world and checks which of them
 * InteractionManager reports. The static range and choice functions judge the station or list
 * passed to them, while the member queries search what the manager has registered, which includes
 * a station as soon as MakeStation returns. Clearing isExpend makes a station unavailable, and the
 * tests use that to separate queries that need an open station from those that do not. Queries
 * that pick at random are repeated many times and judged by the set of answers seen.
 */
#include "interactables/interaction_manager.h"

#include <cmath>
#include <set>

#include "core/core_fixture.h"
#include "interaction_doubles.h"

namespace tt::test {
namespace {

class InteractionManagerTest : public CoreTest {
protected:
    // Fetched after the CoreTest constructor has run, since base classes are built before members.
    InteractionManager* manager = InteractionManager::Instance();
    // A bare object without an interactor: range queries need only a transform to measure from.
    // Each call creates another object.
    Transform* Walker(Vec3 position) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(position);
        return go->transform();
    }
};

struct RangeCase {
    const char* what;
    float range;
    bool beacon;
    Vec3 station;
    // Matters only when beacon is true; the distance is then measured to this point instead of to
    // the station.
    Vec3 area;
    Vec3 character;
    bool ignoreHeight;
    bool inRange;
    // Expected even when the answer is out of range, because the distance is still reported then.
    float distance;
};

TEST_F(InteractionManagerTest, RangeIsStrictlyLessHeightOptionalBeaconAreaUsed) {
    // The diagonal case is 0.6 by 0.8 from its station, so the distance is 1.0. The character at
    // (1, 3, 0) is 1.0 away with height ignored but sqrt(1 + 9), about 3.16, in 3D, which turns
    // the same spot from inside 1.5 to outside.
    const RangeCase cases[] = {
        {"well inside", 1.5f, false, {0, 0, 0}, {}, {1, 0, 0}, true, true, 1.0f},
        {"exactly at the edge is out", 1.5f, false, {0, 0, 0}, {}, {1.5f, 0, 0}, true, false, 1.5f},
        {"diagonal inside", 1.5f, false, {2, 0, 2}, {}, {2.6f, 0, 2.8f}, true, true, 1.0f},
        {"a floor above, height ignored", 1.5f, false, {0, 0, 0}, {}, {1, 3, 0}, true, true, 1.0f},
        {"a floor above, in 3D", 1.5f, false, {0, 0, 0}, {}, {1, 3, 0}, false, false, std::sqrt(10.0f)},
        {"beacon: near the area", 1.5f, true, {0, 0, 0}, {5, 0, 0}, {5.5f, 0, 0}, true, true, 0.5f},
        {"beacon: at the station itself is out",
         1.5f,
         true,
         {0, 0, 0},
         {5, 0, 0},
         {0, 0, 0},
         true,
         false,
         5.0f},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        InteractionData data;
        data.InteractionRange = c.range;
        data.isUseBeacon = c.beacon;
        TestStation* station =
            c.beacon ? MakeBeaconStation("S", &data, c.station, c.area) : MakeStation("S", &data, c.station);
        float distance = 0.0f;
        EXPECT_EQ(InteractionManager::CheckInRange(Walker(c.character), station, c.ignoreHeight, distance),
                  c.inRange);
        // Differences such as 2.6 - 2 are not exact in float, so the distance gets a small
        // tolerance.
        EXPECT_NEAR(distance, c.distance, 1e-5f);
    }
}

TEST_F(InteractionManagerTest, RangeWithoutStationOrDataIsFalseAtTheLargestDistance) {
    // With no data there is no range to compare against, so the answer has to be false.
    TestStation* bare = MakeStation("Bare", nullptr);
    float distance = 0.0f;
    EXPECT_FALSE(InteractionManager::CheckInRange(Walker({}), bare, true, distance));
    EXPECT_EQ(distance, InteractionManager::NO_DISTANCE);
    EXPECT_FALSE(InteractionManager::CheckInRange(Walker({}), nullptr, true, distance));
    EXPECT_FALSE(InteractionManager::CheckInRangeObject(Walker({}), nullptr, true, distance));
    EXPECT_EQ(distance, InteractionManager::NO_DISTANCE);
    // Between two plain objects the range is built in. A flat 0.4 is inside despite the 2.0 of
    // height, and exactly 0.5 is already out, so this edge is strict too.
    EXPECT_TRUE(InteractionManager::CheckInRangeObject(Walker({}), Walker({0.4f, 2.0f, 0.0f}), true));
    EXPECT_FALSE(InteractionManager::CheckInRangeObject(Walker({}), Walker({0.5f, 0.0f, 0.0f}), true));
}

// A station's place in the case's list is also its place in the list searched, which is what
// settles a tie.
struct ChoiceStation {
    int priority;
    Vec3 position;
    bool available = true;
    float range = 2.0f;
};
struct ChoiceCase {
    const char* what;
    std::vector<ChoiceStation> stations;
    int expected;  // index, -1 for none
};

TEST_F(InteractionManagerTest, AiChoiceHigherPriorityWinsThenNearerThenEarlier) {
    // Priority is compared before distance, so priority 2 at 1.5 beats priority 1 at 0.5. On a
    // full tie the later station does not replace the earlier one. Height counts here: the station
    // at (0, 3, 0) is 3.0 away, beyond the range of 2.0, and loses to priority 0 at 1.5.
    const ChoiceCase cases[] = {
        {"same priority: the nearer", {{1, {1.5f, 0, 0}}, {1, {0.5f, 0, 0}}}, 1},
        {"higher priority though farther", {{1, {0.5f, 0, 0}}, {2, {1.5f, 0, 0}}}, 1},
        {"higher priority first in the list stays", {{2, {1.5f, 0, 0}}, {1, {0.5f, 0, 0}}}, 0},
        {"exact tie: the earlier stays", {{1, {1, 0, 0}}, {1, {-1, 0, 0}}}, 0},
        {"out of range is never chosen", {{1, {1, 0, 0}}, {5, {3, 0, 0}}}, 0},
        {"edge of range is out", {{1, {2, 0, 0}}}, -1},
        {"unavailable is skipped", {{3, {0.5f, 0, 0}, false}, {1, {1, 0, 0}}}, 1},
        {"another floor is too far in 3D", {{3, {0, 3, 0}}, {0, {1.5f, 0, 0}}}, 1},
        {"none in range", {{1, {4, 0, 0}}}, -1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Sized once before the loop, because stations are given addresses of its elements and
        // growing the vector could move them.
        std::vector<InteractionData> datas(c.stations.size());
        std::vector<TestStation*> list;
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            datas[i].Priority = c.stations[i].priority;
            datas[i].InteractionRange = c.stations[i].range;
            TestStation* s = MakeStation(fmt::format("S{}", i), &datas[i], c.stations[i].position);
            if (!c.stations[i].available) s->isExpend = false;
            list.push_back(s);
        }
        float minDistance = InteractionManager::NO_DISTANCE;
        TestStation* chosen = InteractionManager::GetInteractableObjInRange(list, Walker({}), minDistance);
        EXPECT_EQ(chosen, c.expected < 0 ? nullptr : list[static_cast<std::size_t>(c.expected)]);
        if (chosen) {
            // The distance returned is that of the chosen station, not the smallest in the list:
            // when priority 2 wins at 1.5, it is 1.5 although another station stands at 0.5. The
            // walker is at the origin, so the length of the position is the distance.
            EXPECT_FLOAT_EQ(minDistance, glm::length(chosen->transform()->Position()));
        }
        // These stations were given addresses inside datas, which ends with this pass, so they are
        // removed and a frame is run first. It also gives the next case a world without them.
        for (TestStation* s : list) Object::Destroy(s->gameObject());
        Frames(1);
    }
}

TEST_F(InteractionManagerTest, AiChoiceSkipsStationsWithoutData) {
    InteractionData data;
    data.InteractionRange = 2.0f;
    // The station without data is the nearer one, at 0.2 against 1.0, so distance alone would have
    // chosen it.
    std::vector<TestStation*> list{MakeStation("Bare", nullptr, {0.2f, 0, 0}),
                                   MakeStation("Ok", &data, {1, 0, 0})};
    float minDistance = InteractionManager::NO_DISTANCE;
    EXPECT_EQ(InteractionManager::GetInteractableObjInRange(list, Walker({}), minDistance), list[1]);
}

TEST_F(InteractionManagerTest, InRangeQueriesIgnoreHeightAndOnlyOneNeedsAvailability) {
    InteractionData data;
    data.InteractionRange = 1.5f;
    TestStation* near = MakeStation("Near", &data, {1, 0, 0});
    // Only 1.0 away on the flat but about 3.16 in 3D, so it is found only if height is ignored.
    TestStation* above = MakeStation("Above", &data, {0, 3, 1});
    TestStation* locked = MakeStation("Locked", &data, {-1, 0, 0});
    MakeStation("Far", &data, {5, 0, 0});
    locked->isExpend = false;
    Transform* player = Walker({});
    EXPECT_EQ(manager->GetAllInteractablesInRange(player), (std::vector<Interactable*>{near, above, locked}));
    EXPECT_EQ(manager->GetAllAvailableInteractablesInRange(player),
              (std::vector<Interactable*>{near, above}));
    std::vector<Interactable*> reused;
    manager->GetAllInteractablesInRangeInto(player, reused);
    // The vector still holds three stations from the call before. Getting two back shows that the
    // query replaces the contents instead of appending.
    manager->GetAllAvailableInteractablesInRangeInto(player, reused);
    EXPECT_EQ(reused, (std::vector<Interactable*>{near, above}));
}

TEST_F(InteractionManagerTest, AvailableByKindAndFilterInRegisteredOrder) {
    InteractionData data;
    TestStation* till = MakeStation("Till", &data);
    till->kind = InteractableType::CashRegister;
    TestStation* sewA = MakeStation("SewA", &data);
    sewA->kind = InteractableType::Manifacturer;
    TestStation* sewB = MakeStation("SewB", &data);
    sewB->kind = InteractableType::Manifacturer;
    TestStation* sewLocked = MakeStation("SewLocked", &data);
    sewLocked->kind = InteractableType::Manifacturer;
    sewLocked->isExpend = false;

    // Invalid stands for no filter on kind: the till and two sewing stations count, and the locked
    // one is left out.
    EXPECT_EQ(manager->GetAllAvailableInteractables(InteractableType::Invalid).size(), 3u);
    EXPECT_EQ(manager->GetAllAvailableInteractables<TestStation>(InteractableType::Manifacturer),
              (std::vector<TestStation*>{sewA, sewB}));
    // The filter narrows the kind further; both must match.
    auto onlyB = manager->GetAllAvailableInteractables(
        InteractableType::Manifacturer, [](Interactable* it) { return it->InteractionId == "SewB"; });
    EXPECT_EQ(onlyB, std::vector<Interactable*>{sewB});
    EXPECT_EQ(manager->GetAvailableSewingMachineCount(), 2);
    EXPECT_EQ(manager->GetCashRegister(), till);
    EXPECT_EQ(manager->GetVendingMachine(), nullptr);
    // The lookup follows availability at the time of the call, so a till found a moment ago is
    // gone once it is locked.
    till->isExpend = false;
    EXPECT_EQ(manager->GetCashRegister(), nullptr);
}

TEST_F(InteractionManagerTest, VendingMachineIsPickedAmongTheAvailableOnes) {
    InteractionData data;
    std::set<Interactable*> machines, seen;
    for (const char* id : {"V1", "V2", "V3"}) {
        TestStation* v = MakeStation(id, &data);
        v->kind = InteractableType::VendingMachine;
        machines.insert(v);
    }
    // The pick is random. If the three are equally likely, the chance that 60 draws miss one is
    // below one in a billion. Equal sets also show that null never came back.
    for (int i = 0; i < 60; ++i) seen.insert(manager->GetVendingMachine());
    EXPECT_EQ(seen, machines);
}

TEST_F(InteractionManagerTest, StationsAreFoundByIdAndAnUnknownIdIsLogged) {
    InteractionData data;
    MakeStation("Shelf_1", &data);
    TestStation* second = MakeStation("Shelf_2", &data);
    EXPECT_EQ(manager->GetInteractableById("Shelf_2"), second);
    // Ids are case-sensitive: this one differs from a real id only in its first letter.
    EXPECT_EQ(manager->GetInteractableById("shelf_2"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Interactable Id doesn't exits!! "));
}

TEST_F(InteractionManagerTest, InteractorsRegisterOnceAndThePlayerIsTheMainOne) {
    FakeInteractor* customer = MakeInteractor("Customer", CharacterType::Customer, false);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, false);
    EXPECT_EQ(manager->GetMainInteractor(), nullptr);
    manager->AddInteractor(customer);
    manager->AddInteractor(player);
    // A second registration is logged as an error and changes nothing, so the count below stays at
    // two.
    manager->AddInteractor(player);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Player already added to interactors list"));
    EXPECT_EQ(manager->GetAllInteractors().size(), 2u);
    // The customer was registered first, so the main interactor is not simply the first in the
    // list.
    EXPECT_EQ(manager->GetMainInteractor(), player);
    EXPECT_EQ(manager->GetCustomerInteractor(), customer);
    manager->RemoveInteractor(player);
    // With the player removed there is no main interactor; the remaining customer does not take
    // the role.
    EXPECT_EQ(manager->GetMainInteractor(), nullptr);
}

TEST_F(InteractionManagerTest, CapacityTextsAllClose) {
    InteractionData data;
    TestStation* a = MakeStation("A", &data);
    TestStation* b = MakeStation("B", &data);
    b->isExpend = false;
    manager->CloseAllInteractionCapacityText();
    EXPECT_EQ(a->hideCapacityCalls, 1);
    // The locked station is told to hide its text as well, so this call does not depend on
    // availability.
    EXPECT_EQ(b->hideCapacityCalls, 1);
}

// Adds containers with stock to the manager tests. The two product records are members, so they
// last as long as the test whose stations are given their addresses.
class StockQueryTest : public InteractionManagerTest {
protected:
    // Getters are the character types that may take goods from the container; by default only
    // customers.
    TestContainer* Container(const char* id, const InteractionData* data, int owned,
                             std::vector<CharacterType> getters = {CharacterType::Customer}) {
        TestContainer* c = MakeStation<TestContainer>(id, data);
        c->owned = owned;
        c->getters = std::move(getters);
        return c;
    }
    InteractionData shirts = Product(1);
    InteractionData trousers = Product(2);
    static InteractionData Product(int id) {
        InteractionData d;
        d.CollectableObjectId = id;
        return d;
    }
};

TEST_F(StockQueryTest, AStockedMatchIsAlwaysPreferred) {
    TestContainer* stocked = Container("Stocked", &shirts, 3);
    for (const char* id : {"E1", "E2", "E3"}) Container(id, &shirts, 0);
    Container("Other", &trousers, 5);
    // Four containers match product 1. A pick among all four would land on the stocked one 30
    // times running almost never, so this shows that empty ones are left out while a stocked one
    // exists.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(manager->GetAvailableContainerByProductId(CharacterType::Customer, 1), stocked);
}

TEST_F(StockQueryTest, OnlyEmptyMatchesStillGiveOneOfThem) {
    std::set<Interactable*> empties{Container("E1", &shirts, 0), Container("E2", &shirts, 0)};
    // It has stock of the right product, but customers are not among its getters, so it must
    // neither be returned nor keep the empty ones from being offered.
    Container("StaffOnly", &shirts, 4, {CharacterType::ShoppingStaff});
    std::set<Interactable*> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(manager->GetAvailableContainerByProductId(CharacterType::Customer, 1));
    EXPECT_EQ(seen, empties);
    EXPECT_EQ(manager->GetAvailableContainerByProductId(CharacterType::Customer, 9), nullptr);
}

TEST_F(StockQueryTest, ProductsAndShelfCountsFollowGettersStockAndAvailability) {
    Container("Trousers", &trousers, 4);
    Container("ShirtsFull", &shirts, 4);
    Container("ShirtsEmpty", &shirts, 0);
    Container("Tray", &shirts, 2, {CharacterType::ShoppingStaff});
    TestContainer* locked = Container("Locked", &shirts, 1);
    locked->isExpend = false;
    TestStation* desk = MakeStation("Desk", &shirts);  // not a container

    // Products come in the order their containers were made, trousers before shirts, and product 1
    // is listed once although two open customer shelves carry it.
    EXPECT_EQ(manager->GetAvailableProducts(CharacterType::Customer), (std::vector<int>{2, 1}));
    EXPECT_EQ(manager->GetAvailableProducts(CharacterType::ShoppingStaff), std::vector<int>{1});
    // Trousers, ShirtsFull, ShirtsEmpty and Tray make four; asking for stocked ones drops
    // ShirtsEmpty. Shelves are the containers customers may take from, so the counts below lose
    // Tray as well and become three and two.
    EXPECT_EQ(manager->GetAvailableContainers(false).size(), 4u);
    EXPECT_EQ(manager->GetAvailableContainers(true).size(), 3u);
    EXPECT_EQ(manager->GetAllAvailableShelves(false).size(), 3u);
    EXPECT_EQ(manager->GetAllAvailableShelves(true).size(), 2u);
    EXPECT_EQ(manager->GetAllFullShelves().size(), 2u);
    EXPECT_EQ(manager->GetCustomerShelfCount(), 3);
    // Two of the three open customer shelves hold stock; the tray and the locked shelf are in
    // neither number.
    EXPECT_FLOAT_EQ(manager->GetNotEmptyShelvesRatio(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(manager->GetFullShelvesRatio(), 2.0f / 3.0f);
    (void)desk;
}

// No shelves would mean dividing zero by zero, so the ratios are fixed at 0. Shelves that are all
// empty give a not-empty ratio of 0 too, and only the count tells the two apart.
TEST_F(StockQueryTest, RatiosWithoutShelvesAreZeroAndTheCountSaysWhy) {
    EXPECT_EQ(manager->GetCustomerShelfCount(), 0);
    EXPECT_EQ(manager->GetNotEmptyShelvesRatio(), 0.0f);
    EXPECT_EQ(manager->GetFullShelvesRatio(), 0.0f);
    EXPECT_TRUE(manager->GetAvailableProducts(CharacterType::Customer).empty());
    EXPECT_EQ(manager->GetAvailableContainerByProductId(CharacterType::Customer, 1), nullptr);
}

}  // namespace
}  // namespace tt::test
