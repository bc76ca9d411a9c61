// Interaction costs: the range queries the player brain runs every frame over
// a level's worth of stations (into reused buffers), the AI's station choice,
// and one full fill-bar cycle (Show, fill, callback). The per-frame queries
// must report allocs=0.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/interaction_manager.h"

namespace tt::bench {
namespace {

// Adds only the type to Interactable, so the queries are measured on the base class's own
// behaviour.
class BenchStation : public Interactable {
public:
    InteractableType interactableType() const override { return InteractableType::Container; }
};

constexpr int STATIONS = 48;

// A grid of stations and someone standing among them. GameObject::Create is given no world, so the
// benchmarks build their World before this.
struct StationField {
    InteractionData data;
    std::vector<BenchStation*> stations;
    Transform* walker = nullptr;

    StationField() {
        // All the stations are given the address of this one record, so they share range and
        // priority.
        data.InteractionRange = 1.6f;
        data.Priority = 1;
        for (int i = 0; i < STATIONS; ++i) {
            GameObject* go = GameObject::Create("Station");
            go->SetActive(false);
            // Eight columns by six rows, 1.5 apart: station 10 is in column 2 and row 1, at (3, 0,
            // 1.5).
            go->transform()->SetPosition(
                Vec3(static_cast<float>(i % 8) * 1.5f, 0.0f, static_cast<float>(i / 8) * 1.5f));
            auto* s = go->AddComponent<BenchStation>();
            s->SetInteractionData(&data);
            go->SetActive(true);
            stations.push_back(s);
        }
        walker = GameObject::Create("Walker")->transform();
        // The walker stands between stations in row 2. By plain distance four lie within 1.6:
        // those at x 3 and 4.5 in its own row, and those at x 4.5 in the rows on either side,
        // about 1.58 away.
        walker->SetPosition(Vec3(4.0f, 0.0f, 3.0f));
    }
};

void BM_PlayerRangeQueries(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    StationField field;
    auto* manager = InteractionManager::Instance();
    std::vector<Interactable*> inRange, available;
    // Room for all the stations in both lists, so a query cannot outgrow them however many it
    // finds.
    inRange.reserve(STATIONS);
    available.reserve(STATIONS);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // The counter is read around the two queries alone, so the sum leaves out anything else
        // the loop does; kAvgIterations later divides it by the iterations.
        std::uint64_t before = AllocationCount();
        manager->GetAllInteractablesInRangeInto(field.walker, inRange);
        manager->GetAllAvailableInteractablesInRangeInto(field.walker, available);
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(available.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerRangeQueries);

void BM_AiStationChoice(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    StationField field;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = AllocationCount();
        // Set afresh for each choice, so a distance found in one iteration cannot affect the next.
        float minDistance = InteractionManager::NO_DISTANCE;
        BenchStation* choice =
            InteractionManager::GetInteractableObjInRange(field.stations, field.walker, minDistance);
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(choice);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AiStationChoice);

// One interaction's loading phase: 0.25 s of fill at 60 frames per second.
void BM_FillBarCycle(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    StationField field;
    GameObject* character = GameObject::Create("Character");
    auto* bar = character->AddComponent<FillBarController>();
    // Two frames pass first, so the start-up of the bar and the stations is not counted.
    Loop::RunFrames(world, 2, 1.0f / 60.0f);
    // Lives outside the loop because the callback holds a reference to it.
    int started = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = AllocationCount();
        bar->Show(0.25f, "ticket", field.stations[0], [&started] { ++started; });
        // At 1/60 s a fill of 0.25 s takes 15 frames. The sixteenth is a margin for rounding, so
        // that one cycle ends before the next Show().
        Loop::RunFrames(world, 16, 1.0f / 60.0f);
        allocs += AllocationCount() - before;
    }
    // Makes the callback's count a used result, so the compiler cannot discard it.
    benchmark::DoNotOptimize(started);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FillBarCycle);

}  // namespace
}  // namespace tt::bench

BENCHMARK_MAIN();
