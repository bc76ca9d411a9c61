// The autopilot on the real first floor, after three minutes of play so that
// every shelf and tray has filled once (the first fills grow pools, slot
// lists and save records) and she is in the steady round: one plan (every goal over
// every station, then the steering), and a whole game frame with her playing
// beside one with her standing. Reports `allocs` per iteration (expected 0
// for the plan; the frames show what the stations' hand-overs cost).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "autopilot/autopilot_brain.h"
#include "characters/joystick_brain.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/world.h"
#include "store_frames.h"
#include "support/store_boot.h"

namespace {

using namespace tt;

constexpr float WARM_UP_SECONDS = 180.0f;

struct PlayingFloor {
    explicit PlayingFloor(bool withPilot = true) {
        Log::SetMuted(true);
        Random::Seed(1);
        KeyValueStore::SetCurrent(&store);
        test::BootStore(world);
        if (JoystickBrain* player = FindObjectOfType<JoystickBrain>(); player && withPilot)
            pilot = player->gameObject()->AddComponent<AutopilotBrain>();
        // Standing, she collects nothing: the piles are taken away as in the
        // measured frames, so the warm-up ends in the same steady round.
        for (float t = 0.0f; t < WARM_UP_SECONDS; t += 1.0f) {
            if (!pilot) bench::TakeMoneyAway();
            Loop::RunSeconds(world, 1.0f);
        }
        bench::WarmForSteadyPlay();
    }
    ~PlayingFloor() { KeyValueStore::SetCurrent(nullptr); }
    MemoryKeyValueStore store;
    World world;
    AutopilotBrain* pilot = nullptr;
};

void BM_AutopilotPlan(benchmark::State& state) {
    PlayingFloor floor;
    if (!floor.pilot) {
        state.SkipWithError("no player on the first floor");
        return;
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        floor.pilot->PlanNow();
        benchmark::DoNotOptimize(floor.pilot->MoveInput());
    }
    const std::uint64_t after = bench::AllocationCount();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after - before) / state.iterations());
}
BENCHMARK(BM_AutopilotPlan)->Unit(benchmark::kMicrosecond);

// The same floor with the player left standing: the baseline of the frame
// above. Nobody collects the till's pile then, so once a simulated second it
// is taken away outside the count; the playing pilot collects her own.
void Frame(benchmark::State& state, bool withPilot) {
    PlayingFloor floor(withPilot);
    const double allocs = bench::PlayStoreFrames(state, floor.world, [withPilot] {
        if (!withPilot) bench::TakeMoneyAway();
    });
    state.counters["allocs"] = benchmark::Counter(allocs);
}
void BM_AutoplayFrame(benchmark::State& state) {
    Frame(state, true);
}
void BM_StandingPlayerFrame(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
