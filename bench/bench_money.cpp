// Money benchmark: 5 tills on one floor, each with a pile of 20 bales, a
// listed cashier and a queue of 4 customers that poll their turn and wait
// places every step; every 25 steps each pile grows by one bale and loses
// one (scale tweens, generated slots, pooled bales), and the main till
// refreshes its text and offline stamp. 10,000 fixed steps (0.02 s frames).
// Reports `ns_per_step` and `allocs` (heap allocations per step, expected 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/iinteractor.h"
#include "interactables/interaction_data.h"

namespace {

using namespace tt;

// Sets up several tills in one world and times a step that drives them all. Session installs the
// in-memory store and the interaction data the tills are given by pointer, so it is created before
// the World and must outlive it. MakeTill wires each register to its cashier and customers. The
// step lambda then polls the queues, churns the piles and finishes with one engine frame; warm-up
// and the timed loop both run this same lambda.
constexpr int TILLS = 5;
constexpr int QUEUED = 4;
constexpr int PILE = 20;
constexpr int CYCLE_STEPS = 25;

// Minimal interactor: it has no carry or character controller, its callbacks do nothing and it
// counts as in range everywhere, so a step measures the till's side of the exchange.
class BenchPerson : public Component, public IInteractor {
public:
    CharacterType Type = CharacterType::Customer;
    CarryController* carryController() override { return nullptr; }
    CharacterType characterType() const override { return Type; }
    ICharacterController* characterController() override { return nullptr; }
    void Interact(Interactable*) override {}
    void Load(Interactable*, float, std::string_view) override {}
    void EndInteraction(Interactable*) override {}
    bool CheckInRange(Interactable*) override { return true; }
};

// Borrowed pointers: nothing here deletes the components, so a Till must not be used once its
// World is gone.
struct Till {
    CashRegisterInteractable* till = nullptr;
    BenchPerson* cashier = nullptr;
    std::vector<BenchPerson*> customers;
};

struct Session {
    Session() {
        Log::SetMuted(true);
        KeyValueStore::SetCurrent(&store);
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        Random::Seed(3);
        data.Capacity = 30;
        data.CollectableObjectId = CollectableObjectService::MONEY_BALE_ID;
        data.showType = CollectableShowType::Carry;
    }
    // Clears the global pointer before the member store is destroyed, so that no later access goes
    // through it to a dead store.
    ~Session() { KeyValueStore::SetCurrent(nullptr); }
    MemoryKeyValueStore store;
    InteractionData data;
};

Till MakeTill(Session& s, int index) {
    Till t;
    GameObject* go = GameObject::Create("Till");
    go->transform()->SetPosition(Vec3(static_cast<float>(index) * 4.0f, 0, 0));
    // Stays inactive while the fields below are filled in, so the register becomes active with its
    // id, data, pile and queue markers already set.
    go->SetActive(false);
    t.till = go->AddComponent<CashRegisterInteractable>();
    t.till->InteractionId = "bench_till_" + std::to_string(index);
    t.till->SetInteractionData(&s.data);
    t.till->isLimitless = true;
    t.till->IsMainRegister = index == 0;
    t.till->ownedItemAmount = PILE;
    t.till->slotXCapacity = 2;
    t.till->slotZCapacity = 3;
    t.till->Fillers = {CharacterType::Customer};
    t.till->Getters = {CharacterType::CashierStaff};
    GameObject* start = GameObject::Create("QueueStart", go->transform());
    t.till->startingPointOfQueue = start->transform();
    t.till->endPointOfQueue = GameObject::Create("QueueEnd", start->transform())->transform();
    go->SetActive(true);
    t.cashier = GameObject::Create("Cashier")->AddComponent<BenchPerson>();
    t.cashier->Type = CharacterType::CashierStaff;
    for (int i = 0; i < QUEUED; ++i) {
        BenchPerson* c = GameObject::Create("Customer")->AddComponent<BenchPerson>();
        t.till->EnqueueCustomerToQueue(c);
        t.customers.push_back(c);
    }
    return t;
}

void BM_TillsWithQueuesAndPiles(benchmark::State& state) {
    Session session;
    World world;
    PoolingSystem::Instance()->InstantiatePool();
    std::vector<Till> tills;
    for (int i = 0; i < TILLS; ++i) tills.push_back(MakeTill(session, i));
    const float dt = world.time.fixedDeltaTime;
    int stepIndex = 0;
    float checksum = 0.0f;
    auto step = [&] {
        // Incremented before use and not reset after warm-up. The 200 warm-up steps cover 8 pile
        // cycles; the 10,000 timed steps start at 201 and hit 225, 250 and so on up to 10,200,
        // which makes 400 cycles.
        ++stepIndex;
        for (Till& t : tills) {
            // A listed cashier serves the head whenever its pace allows.
            if (!t.till->Queue().IsCashier(t.cashier)) t.till->EndInteraction(t.cashier, true, {});
            for (BenchPerson* c : t.customers) {
                if (t.till->CheckCustomerTurn(c)) checksum += 1.0f;
                checksum += t.till->GetCustomerWaitPoint(c).z;
            }
            if (stepIndex % CYCLE_STEPS == 0) {
                // One in and one out, so this pair causes no net growth of the pile over the run.
                t.till->AddCash(t.cashier, 1, 0.1f);
                t.till->DeleteItemWithAnimation(1, 0.1f);
            }
        }
        tills[0].till->UpdateCapacityText();
        Loop::Frame(world, dt);
    };
    for (int i = 0; i < 200; ++i) step();
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    // The clock is read before the counters are filled in, which keeps their bookkeeping out of
    // the measured time.
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = ns / static_cast<double>(state.iterations());
    state.counters["pile"] = static_cast<double>(tills[1].till->ownedItemAmount);
    // The checksum gathers the queue answers; consuming it keeps the compiler from treating them
    // as unused.
    benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_TillsWithQueuesAndPiles)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
