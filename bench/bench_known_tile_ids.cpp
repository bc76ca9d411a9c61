// The boot's saved-tile check: the tile ids of every floor, read by planning
// each floor's scene (nothing is built), the scene files read and parsed
// first as on a run's first boot. Load time only, once per boot: no steady
// loop, so allocs_per_op is what one build of the set costs.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "expansion/known_tile_ids.h"

namespace tt::bench {
namespace {

void BM_KnownTileIdsCold(benchmark::State& state) {
    Log::SetMuted(true);
    Resources::SetAssetRoot(TT_ASSET_DIR);
    std::size_t ids = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        Resources::ClearCache();
        const std::uint64_t before = AllocationCount();
        ids = KnownTileIds::Get().ids.size();
        allocs += AllocationCount() - before;
    }
    state.counters["tile_ids"] = static_cast<double>(ids);
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KnownTileIdsCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt::bench

BENCHMARK_MAIN();
