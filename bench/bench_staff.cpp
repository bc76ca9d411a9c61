// Staff at work in a busy store on the real first floor: the whole roster
// hired (two stockers, the cashier, the tailor) and six more stockers from
// the pool, some forty customers (the spawn cap raised through the frenzy
// multiplier), the ticket table and the shelves topped up once a second.
// Measured after ten minutes of play, when pools and queues have their size.
// Reports the time per frame, per AI brain tick and `allocs` per frame.
#include <benchmark/benchmark.h>

#include "ai/base_ai_brain_controler.h"
#include "ai/old_customer_brain_controller.h"
#include "ai/spawn_manager.h"
#include "alloc_counter.h"
#include "core/configuration_service.h"
#include "core/pooling_system.h"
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

constexpr float WARM_UP_SECONDS = 600.0f;
constexpr float FRENZY_MULTIPLIER = 15.0f;
constexpr int EXTRA_STOCKERS = 6;
constexpr const char* SOURCES[] = {"TicketTable1", "1D_shop_shirtshelf1", "1D_shop_shirtshelf2",
                                   "1D_shop_shirtrack1"};

struct StaffedStore {
    StaffedStore() {
        Log::SetMuted(true);
        Random::Seed(1);
        store.SetString(
            "DataSave",
            R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,5,6],"Staff":[101,102,103,104]}})");
        KeyValueStore::SetCurrent(&store);
        test::BootStore(world);
        ConfigurationService::Mutable().CustomerSpawnPeriod = 0.5f;
        if (SpawnManager::IsAvailable())
            SpawnManager::Instance()->SetMaxCustomerMultiplier(FRENZY_MULTIPLIER);
        for (int i = 0; i < EXTRA_STOCKERS; ++i)
            if (GameObject* go = PoolingSystem::Instance()->Create(PoolType::ShoppingStaff, nullptr))
                go->transform()->SetPosition(Vec3(static_cast<float>(i) * 0.5f - 1.5f, 0.0f, 8.0f));
        for (float t = 0.0f; t < WARM_UP_SECONDS; t += 1.0f) {
            TopUp();
            bench::TakeMoneyAway();
            Loop::RunSeconds(world, 1.0f);
        }
    }
    ~StaffedStore() { KeyValueStore::SetCurrent(nullptr); }
    // Supply on the ticket table and goods on the shelves: nobody runs out of work.
    void TopUp() {
        InteractionManager* im = InteractionManager::Instance();
        for (const char* id : SOURCES)
            if (auto* s = dynamic_cast<ContainerInteractable*>(im->GetInteractableById(id)))
                while (s->ownedItemAmount < s->GetCapacity() / 2) s->AddItem(s->transform()->Position());
    }
    int Count(bool staff) {
        int n = 0;
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->GetComponent<BaseAIBrainControler>())
                n += (go->GetComponent<OldCustomerBrainController>() == nullptr) == staff ? 1 : 0;
        return n;
    }
    MemoryKeyValueStore store;
    World world;
};

void BM_StaffedStoreFrame(benchmark::State& state) {
    StaffedStore floor;
    const int staff = floor.Count(true);
    const int customers = floor.Count(false);
    // Brains tick once per fixed step: 0.02 s of a 1/60 s frame on average.
    const double ticksPerFrame = (1.0 / 60.0) / 0.02 * (staff + customers);
    const double allocs = bench::PlayStoreFrames(state, floor.world, [&floor] {
        floor.TopUp();
        bench::TakeMoneyAway();
    });
    state.counters["staff"] = staff;
    state.counters["customers"] = customers;
    state.counters["allocs"] = benchmark::Counter(allocs);
    state.counters["per_ai_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ticksPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StaffedStoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
