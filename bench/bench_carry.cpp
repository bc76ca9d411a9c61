// Carry benchmark: 200 carriers, each with a full swaying stack of 8 supply
// boxes in front, a full money pouch on the back and full elbows, stepped
// one fixed step (0.02 s frame) per iteration for 10,000 steps. Reports
// `ns_per_carrier_step` and `allocs` (heap allocations per step, expected 0).
// A second case carries and drops one bale and one supply per iteration on
// a carrier whose items have no scene object (the controller's own cost).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "carry/cpi_back_carry_point.h"
#include "carry/elbow_carry_point.h"
#include "carry/joint_stack_carry_point.h"
#include "characters/fake_character.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/mesh_renderer.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "support/stack_item.h"

namespace {

using namespace tt;

constexpr int CARRIERS = 200;
constexpr int STACK = 8;

// A carrier with room on every point, walking so the carrying pose is on.
class BenchCharacter : public test::FakeCharacter {
public:
    // The numbers match what MakeCarrier hands over: 6 bales, 4 shirts and STACK boxes. Change
    // them together, or the carriers no longer start exactly full.
    BenchCharacter() {
        Type = CharacterType::ShoppingStaff;
        Capacities = {6, 4, STACK};
        Walking = true;
    }
};

CollectableObjectData Entry(int id, CollectableObjectType type, CarryPointType points, PoolType pool) {
    CollectableObjectData d;
    d.Id = id;
    d.collectableObjectType = type;
    d.CarryPointsType = points;
    d.FoldedType = d.CarryType = pool;
    return d;
}

void InstallCatalogue() {
    CollectableObjectCollection c;
    c.CollectableObjects = {
        Entry(0, CollectableObjectType::Raw, CarryPointType::Hands, PoolType::SupplyBook),
        Entry(2, CollectableObjectType::Money, CarryPointType::Back, PoolType::Money),
        Entry(5, CollectableObjectType::Products, CarryPointType::Elbows, PoolType::SupplyTicket)};
    // The ids 0, 2 and 5 are the ones the benchmarks below pass to CollectableObject and
    // DropObject, so an id changed here must change there too.
    CollectableObjectService::SetCollectionForTests(c);
}

template <class T>
T* AddPoint(Transform* parent, CarryPointType type) {
    GameObject* go = GameObject::Create("Point", parent);
    // The object stays inactive until the point type is set, so whatever activation sets off
    // already finds the right type.
    go->SetActive(false);
    T* p = go->AddComponent<T>();
    p->SetCarryPointType(type);
    go->SetActive(true);
    return p;
}

// Plain pointers into the scene. Nothing here deletes them, so a Carrier must not be used after
// its World is gone.
struct Carrier {
    GameObject* root = nullptr;
    CarryController* carry = nullptr;
};

Carrier MakeCarrier(bool withObjects) {
    Carrier c;
    c.root = GameObject::Create("Carrier");
    // Positions come from the generator Session seeds, so every run scatters the carriers the same
    // way.
    c.root->transform()->SetPosition({Random::Range(-30.0f, 30.0f), 0, Random::Range(-20.0f, 20.0f)});
    c.root->AddComponent<BenchCharacter>();
    GameObject* body = GameObject::Create("Body", c.root->transform());
    GameObject* anchor = GameObject::Create("StartJoint", body->transform());
    anchor->transform()->SetLocalPosition({0, 1, 0.3f});
    AddPoint<CPI_BackCarryPoint>(body->transform(), CarryPointType::Back);
    AddPoint<ElbowCarryPoint>(body->transform(), CarryPointType::LeftElbow);
    AddPoint<ElbowCarryPoint>(body->transform(), CarryPointType::RightElbow);
    GameObject* stackGo = GameObject::Create("Stack", body->transform());
    stackGo->SetActive(false);
    auto* stack = stackGo->AddComponent<JointStackCarryPoint>();
    stack->SetCarryPointType(CarryPointType::Hands);
    // The anchor joint, like the point type, is assigned before the stack is switched on.
    stack->startJointPoint = anchor->transform();
    stackGo->SetActive(true);
    // Added after the four carry points, so they already exist under the root when the controller
    // arrives.
    c.carry = c.root->AddComponent<CarryController>();
    if (withObjects) {
        for (int i = 0; i < STACK; ++i)
            c.carry->CarryObject(CollectableObject(0, GMat{}, test::MakeStackItemObject("Box")), 0.0f);
        for (int i = 0; i < 6; ++i) {
            GameObject* bale = GameObject::Create("Bale");
            bale->AddComponent<MeshRenderer>()->Mesh = MeshKind::MoneyBale;
            c.carry->CarryObject(CollectableObject(2, GMat{}, bale), 0.0f);
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* shirt = GameObject::Create("Shirt");
            shirt->AddComponent<MeshRenderer>()->Mesh = MeshKind::FoldedShirt;
            c.carry->CarryObject(CollectableObject(5, GMat{}, shirt), 0.0f);
        }
    }
    return c;
}

// Shared set-up for both cases. Declare it before the World: locals are destroyed in reverse
// order, so the store and catalogue then outlive the scene that uses them.
struct Session {
    Session() {
        Log::SetMuted(true);
        KeyValueStore::SetCurrent(&store);
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        ConfigurationService::Mutable().MoneyPerOneBale = 10;
        Random::Seed(7);
        InstallCatalogue();
    }
    ~Session() {
        CollectableObjectService::ResetForTests();
        // Clears the global pointer before the store member is destroyed, so it is not left
        // dangling.
        KeyValueStore::SetCurrent(nullptr);
    }
    MemoryKeyValueStore store;
};

void BM_CarriersWithFullStacks(benchmark::State& state) {
    Session session;
    World world;
    std::vector<Carrier> carriers;
    for (int i = 0; i < CARRIERS; ++i) carriers.push_back(MakeCarrier(true));
    const float dt = world.time.fixedDeltaTime;
    // Walking in circles keeps every stack swinging.
    float t = 0.0f;
    // One step moves each carrier 0.05 units in a direction that turns by dt radians. With dt =
    // 0.02 that is 2.5 units per second round a circle of radius 2.5, closed after about 314
    // steps.
    auto step = [&] {
        t += dt;
        const Vec3 offset(std::cos(t) * 0.05f, 0.0f, std::sin(t) * 0.05f);
        for (Carrier& c : carriers) c.root->transform()->Translate(offset);
        Loop::Frame(world, dt);
    };
    // A hundred uncounted steps, two simulated seconds at 0.02 s, let buffers reach their size
    // before the counter is read.
    for (int i = 0; i < 100; ++i) step();
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // The right side of an assignment is evaluated first, so the counter is read before the
    // "allocs" entry is created and that entry's own allocation is not counted.
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
    // The 10,000 iterations times 200 carriers give 2,000,000 carrier steps to divide by. A step
    // of 400,000 ns would report 2,000.
    state.counters["ns_per_carrier_step"] = ns / (static_cast<double>(state.iterations()) * CARRIERS);
    // Each carrier was offered 8 + 6 + 4 = 18 items, so this shows whether the first one still
    // holds its full load at the end.
    state.counters["carried"] = static_cast<double>(carriers[0].carry->GetAllCarriedObjects().size());
}
// The fixed iteration count makes every run cover the same stretch of the walk, so results compare
// like with like.
BENCHMARK(BM_CarriersWithFullStacks)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_CarryAndDropCycle(benchmark::State& state) {
    Session session;
    World world;
    Carrier c = MakeCarrier(false);
    // One frame lets the new components start before the first item is carried.
    Loop::Frame(world, world.time.fixedDeltaTime);
    std::vector<CollectableObject> dropped;
    // Room for four items is taken once. clear() keeps that capacity, so the two single-item drops
    // of a cycle do not make the vector grow.
    dropped.reserve(4);
    auto cycle = [&] {
        dropped.clear();
        c.carry->CarryObject(CollectableObject(2, GMat{}), 0.0f);
        c.carry->CarryObject(CollectableObject(5, GMat{}), 0.0f);
        // Takes back the same ids and amounts just carried, one of id 2 and one of id 5, so the
        // load does not build up from one iteration to the next.
        c.carry->DropObject(CollectableObjectType::Money, 2, 1, true, dropped);
        c.carry->DropObject(CollectableObjectType::Products, 5, 1, true, dropped);
    };
    for (int i = 0; i < 100; ++i) cycle();
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) cycle();
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_CarryAndDropCycle);

}  // namespace
BENCHMARK_MAIN();
