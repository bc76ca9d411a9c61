// Customers on the real first floor with a busy store: the spawn cap raised
// through the frenzy multiplier, a short spawn period, every shirt shelf kept
// full and the player standing at the till, so some forty customers shop,
// queue and pay at once. Measured after two minutes of play, when the pools,
// queues and wish lists have grown to their size. Reports the time per
// customer per frame and `allocs` per frame.
#include <benchmark/benchmark.h>

#include "ai/old_customer_brain_controller.h"
#include "ai/spawn_manager.h"
#include "alloc_counter.h"
#include "core/configuration_service.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "store_frames.h"
#include "support/store_boot.h"

namespace {

using namespace tt;

constexpr float WARM_UP_SECONDS = 120.0f;
constexpr float FRENZY_MULTIPLIER = 15.0f;
constexpr const char* SHELVES[] = {"1D_shop_shirtshelf1", "1D_shop_shirtshelf2", "1D_shop_shirtrack1"};

struct BusyStore {
    BusyStore() {
        Log::SetMuted(true);
        Random::Seed(1);
        // Past the tutorial, with the second shelf, the rack and the sewing line bought.
        store.SetString("DataSave", R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,5,6]}})");
        KeyValueStore::SetCurrent(&store);
        player = test::BootStore(world);
        ConfigurationService::Mutable().CustomerSpawnPeriod = 0.5f;
        if (SpawnManager::IsAvailable())
            SpawnManager::Instance()->SetMaxCustomerMultiplier(FRENZY_MULTIPLIER);
        for (float t = 0.0f; t < WARM_UP_SECONDS; t += 1.0f) {
            Serve();
            bench::TakeMoneyAway();
            Loop::RunSeconds(world, 1.0f);
        }
        bench::WarmForSteadyPlay();
    }
    ~BusyStore() { KeyValueStore::SetCurrent(nullptr); }
    // The shelves full and the player at the till: customers never run out of things to do.
    void Serve() {
        InteractionManager* im = InteractionManager::Instance();
        for (const char* id : SHELVES)
            if (auto* s = dynamic_cast<ContainerInteractable*>(im->GetInteractableById(id)))
                while (s->ownedItemAmount < s->GetCapacity()) s->AddItem(s->transform()->Position());
        if (auto* till =
                dynamic_cast<CashRegisterInteractable*>(im->GetInteractableById("shop_registerdesk")))
            if (player) player->transform()->SetPosition(till->GetCashierWaitPos());
    }
    int Customers() {
        int n = 0;
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->GetComponent<OldCustomerBrainController>()) ++n;
        return n;
    }
    MemoryKeyValueStore store;
    World world;
    GameObject* player = nullptr;
};

void BM_BusyStoreFrame(benchmark::State& state) {
    BusyStore floor;
    const int customers = floor.Customers();
    // Once a simulated second the shelves are topped up again and the money
    // collected, outside the count.
    const double allocs = bench::PlayStoreFrames(state, floor.world, [&floor] {
        floor.Serve();
        bench::TakeMoneyAway();
    });
    state.counters["customers"] = customers;
    state.counters["allocs"] = benchmark::Counter(allocs);
    state.counters["per_customer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * customers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyStoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
