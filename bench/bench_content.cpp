// Content costs: building a small blueprint (what a pool pays per instance
// while it fills) and a record written and read back through reflection.
// Both run at load time, never in steady play, so they have no steady loop
// to hold at zero: allocs_per_op counts what one build or one round trip
// costs (the steady-play benchmarks report allocs, expected 0).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/blueprint.h"
#include "engine/component_factory.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt::bench {
namespace {

class BenchSlot : public Component {
public:
    TT_COMPONENT(BenchSlot)
    int Capacity = 0;
    Vec3 Offset{0, 0, 0};
    Ref<Transform> Anchor;
    void Reflect(Reflector& r) override {
        r.Field("Capacity", Capacity);
        r.Field("Offset", Offset);
        r.Field("Anchor", Anchor);
    }
};
TT_REGISTER_COMPONENT(BenchSlot)

struct SavedItem {
    int Id = 0;
    int MatColorGroup = 0;
    int MatType = 0;
    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("MatColorGroup", MatColorGroup);
        r.Field("MatType", MatType);
    }
};

const char* const SHELF = R"({
  "name": "Shelf",
  "components": [ { "type": "BenchSlot", "Capacity": 12, "Offset": [0, 1, 0], "Anchor": "Slots/A" } ],
  "children": [
    { "name": "Slots", "children": [
      { "name": "A", "position": [0, 0.5, 0], "components": [ { "type": "BenchSlot", "Anchor": "." } ] },
      { "name": "B", "position": [0, 1.0, 0], "components": [ { "type": "BenchSlot", "Anchor": "Slots/A" } ] } ] },
    { "name": "Sign", "rotation": [0, 90, 0] }
  ]
})";

void BM_InstantiateBlueprint(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Json doc;
    std::string error;
    ParseJson(SHELF, doc, error);
    Blueprint bp("Bench/Shelf", doc);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = AllocationCount();
        GameObject* go = Instantiate(bp);
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(go);
        Object::Destroy(go);
        world.FlushDestroyed();
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InstantiateBlueprint);

void BM_SavedRecordText(benchmark::State& state) {
    std::vector<SavedItem> items(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = {static_cast<int>(i), 3, 1};
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = AllocationCount();
        std::string text = ToJsonText(items);
        std::vector<SavedItem> back;
        FromJsonText(text, back, "bench");
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(back);
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SavedRecordText)->Arg(8)->Arg(64);

}  // namespace
}  // namespace tt::bench

BENCHMARK_MAIN();
