// Stations benchmark: 50 endless ticket sources, each serving two carriers,
// so 100 give routines hand over an item every 0.1 s for 10,000 fixed steps
// (0.02 s frames). Each carrier's hands are emptied back into the pools as
// they fill, so every routine keeps running. Reports `ns_per_routine_step`
// and `allocs` (heap allocations per step in steady state, expected 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "carry/joint_stack_carry_point.h"
#include "characters/fake_character.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"

namespace {

using namespace tt;

constexpr int SOURCES = 50;
// Must not exceed twice SOURCES: carrier i uses source i / 2, so carrier 99 takes source 49, the
// last one.
constexpr int CARRIERS = 100;

// Character and interactor in one component, which is why characterController() returns this. Most
// interactor callbacks are empty; the work under test happens in the source's routines and in the
// carry controller.
class BenchCharacter : public test::FakeCharacter, public IInteractor {
public:
    BenchCharacter() {
        Type = CharacterType::ShoppingStaff;
        Capacities = {3, 3, 4};
        TransportTime = 0.5f;
    }

    CarryController* carryController() override { return GetComponent<CarryController>(); }
    // Has to match the Getters that MakeSource sets on each source, and the Type set in the
    // constructor.
    CharacterType characterType() const override { return CharacterType::ShoppingStaff; }
    ICharacterController* characterController() override { return this; }
    void Interact(Interactable*) override {}
    void Load(Interactable*, float, std::string_view) override {}
    void EndInteraction(Interactable*) override { ++ended; }
    // Carriers stand still beside their source, and this answer keeps distance from ever counting
    // against them.
    bool CheckInRange(Interactable*) override { return true; }

    // Hands are emptied before they fill, so the hand-over never ends.
    void LateUpdate() override {
        // Used without a null check, so MakeCarrier must have added the CarryController before the
        // first frame runs.
        CarryController* c = GetComponent<CarryController>();
        if (c->GetCountByCarryPointType(CarryPointType::Hands) >= 3) {
            // clear() keeps the vector's capacity, and MakeCarrier reserves 4 for the 3 items
            // dropped at a time, so refilling it needs no new memory. Raw and 0 are the type and
            // Id that Session registers.
            dropped.clear();
            c->DropObject(CollectableObjectType::Raw, 0, 3, true, dropped);
        }
    }
    std::vector<CollectableObject> dropped = std::vector<CollectableObject>(0);
    int ended = 0;
};

// Installs the global services for one run and removes them again. The current store and the
// sources hold addresses of its members, so a Session must stay in place and outlive the world
// that uses it.
struct Session {
    Session() {
        Log::SetMuted(true);
        KeyValueStore::SetCurrent(&store);
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        CollectableObjectData raw;
        // This Id, data.CollectableObjectId below and the id passed to DropObject are the same 0;
        // change them together. Likewise the Hands type here is the one the carriers' stack is
        // given.
        raw.Id = 0;
        raw.collectableObjectType = CollectableObjectType::Raw;
        raw.CarryPointsType = CarryPointType::Hands;
        raw.FoldedType = raw.CarryType = PoolType::SupplyBook;
        raw.itemOnAir = 5.0f;
        CollectableObjectCollection c;
        c.CollectableObjects = {raw};
        CollectableObjectService::SetCollectionForTests(c);
        data.Capacity = 0;
        data.CollectableObjectId = 0;
        data.showType = CollectableShowType::Carry;
    }
    // The global store pointer refers to a member of this object, so it is cleared before that
    // member is destroyed.
    ~Session() {
        CollectableObjectService::ResetForTests();
        KeyValueStore::SetCurrent(nullptr);
    }
    MemoryKeyValueStore store;
    InteractionData data;
};

ContainerInteractable* MakeSource(const InteractionData& data, int i) {
    GameObject* go = GameObject::Create("Source");
    // Kept inactive until the id, data and getters are set, so the component is never active half
    // configured.
    go->SetActive(false);
    // Ten sources to a row, 3 units apart: source 37 stands at x = 21, z = 9.
    go->transform()->SetPosition(
        Vec3(static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f));
    auto* c = go->AddComponent<ContainerInteractable>();
    c->InteractionId = "BenchSource" + std::to_string(i);
    // All sources share this one record by pointer, so it must outlive them.
    c->SetInteractionData(&data);
    c->isLimitless = true;
    c->Getters = {CharacterType::ShoppingStaff};
    go->SetActive(true);
    return c;
}

// Builds a carrier from the inside out: the character, then its hands stack with type and start
// joint, and the CarryController last, once the stack is complete and active.
BenchCharacter* MakeCarrier(const Vec3& at) {
    GameObject* root = GameObject::Create("Carrier");
    root->transform()->SetPosition(at);
    auto* ch = root->AddComponent<BenchCharacter>();
    ch->dropped.reserve(4);
    // The hands stack the player wears.
    GameObject* hands = GameObject::Create("Hands", root->transform());
    GameObject* base = GameObject::Create("StackBase", hands->transform());
    // Switched off while the stack gets its carry point type and start joint, then on again, as
    // with the sources.
    hands->SetActive(false);
    auto* stack = hands->AddComponent<JointStackCarryPoint>();
    stack->SetCarryPointType(CarryPointType::Hands);
    stack->startJointPoint = base->transform();
    hands->SetActive(true);
    root->AddComponent<CarryController>();
    return ch;
}

void BM_HandOverRoutines(benchmark::State& state) {
    // Declared before the world so that it is destroyed after it; the world is torn down while the
    // store and the item collection are still in place.
    Session session;
    World world;
    PoolingSystem::Instance()->InstantiatePool();
    std::vector<ContainerInteractable*> sources;
    std::vector<BenchCharacter*> carriers;
    for (int i = 0; i < SOURCES; ++i) sources.push_back(MakeSource(session.data, i));
    for (int i = 0; i < CARRIERS; ++i) {
        ContainerInteractable* s = sources[static_cast<std::size_t>(i / 2)];
        // Both carriers of a source get the same spot, half a unit along x from it.
        BenchCharacter* c = MakeCarrier(s->transform()->Position() + Vec3(0.5f, 0, 0));
        carriers.push_back(c);
    }
    const float dt = world.time.fixedDeltaTime;
    Loop::Frame(world, dt);
    for (int i = 0; i < CARRIERS; ++i) {
        ContainerInteractable* s = sources[static_cast<std::size_t>(i / 2)];
        // Only carriers the source accepts go on to EndInteraction. The routines counter below
        // shows how many hand-overs are still running at the end.
        if (s->LoadInteraction(carriers[static_cast<std::size_t>(i)]))
            s->EndInteraction(carriers[static_cast<std::size_t>(i)], true, {});
    }
    // Warm-up: pools and tween lists reach their working size.
    for (int i = 0; i < 200; ++i) Loop::Frame(world, dt);
    // Both baselines are taken after the warm-up, the allocation count first and the clock last,
    // right before the loop.
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Loop::Frame(world, dt);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    int running = 0, ended = 0;
    for (ContainerInteractable* s : sources) running += s->RunningRoutines();
    // Totals cover the whole run including warm-up, unlike the timing and allocation figures.
    for (BenchCharacter* c : carriers) ended += c->ended;
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
    // Spreads the whole frame over the carriers, whether or not a routine hands over an item in
    // that frame: a frame of 50 microseconds reads as 500 ns.
    state.counters["ns_per_routine_step"] = ns / (static_cast<double>(state.iterations()) * CARRIERS);
    state.counters["routines"] = running;
    state.counters["ended"] = ended;
}
// The iteration count is fixed, so each run plays the same stretch of game time: 10,000 frames of
// 0.02 s are 200 s.
BENCHMARK(BM_HandOverRoutines)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
