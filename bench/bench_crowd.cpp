// Crowd cost per character: 40, 100 and 400 wandering shoppers
// (Bench/Wanderer, as `--crowd N` adds them) on the real first floor, past
// the tutorial, headless, one 1/60 s frame per iteration after a minute
// of warm-up. The whole frame is timed (the floor's own staff and customers
// too), so per_character falls as the crowd grows while the cost stays
// linear in it. Reports `allocs` per frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/blueprint.h"
#include "engine/instantiate.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "store_frames.h"
#include "support/store_boot.h"

namespace {

using namespace tt;

constexpr float WARM_UP_SECONDS = 60.0f;

void BM_CrowdFrame(benchmark::State& state) {
    Log::SetMuted(true);
    Random::Seed(1);
    MemoryKeyValueStore store;
    store.SetString("DataSave", R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,5,6]}})");
    KeyValueStore::SetCurrent(&store);
    {
        World world;
        test::BootStore(world);
        const Blueprint* wanderer = Resources::Load<Blueprint>("Bench/Wanderer");
        const auto count = static_cast<int>(state.range(0));
        int spawned = 0;
        for (int i = 0; wanderer && i < count; ++i) {
            // The room inside its walls, clear of the entrance.
            const Vec3 at(Random::Range(-5.0f, 5.0f), 0.0f, Random::Range(-5.0f, 10.0f));
            spawned += Instantiate(*wanderer, at, Quat(1, 0, 0, 0)) != nullptr;
        }
        Loop::RunSeconds(world, WARM_UP_SECONDS);
        const double allocs = bench::PlayStoreFrames(state, world, [] { bench::TakeMoneyAway(); });
        state.counters["characters"] = spawned;
        state.counters["allocs"] = benchmark::Counter(allocs);
        state.counters["per_character"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * spawned,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_CrowdFrame)->Arg(40)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
