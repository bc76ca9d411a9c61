// Timed routines in steady play: 100 components each looping on a ~0.02 s
// wait, stepped through the real frame loop, and a churn case that starts and
// finishes routines every frame. Both must report allocs = 0.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace {

using namespace tt;

class Host : public Component {};

constexpr int ROUTINES = 100;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

Routine Pulse(float periodSeconds, std::int64_t* steps) {
    for (;;) {
        co_await WaitForSeconds(periodSeconds);
        ++*steps;
    }
}

Routine OneShot(std::int64_t* steps) {
    co_await WaitForFrames(1);
    ++*steps;
}

void BM_RoutineSteps(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    std::int64_t steps = 0;
    for (int i = 0; i < ROUTINES; ++i) {
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        // Slightly different periods so routines fall due on different frames.
        host->StartCoroutine(Pulse(0.02f + 0.0001f * static_cast<float>(i % 10), &steps));
    }
    Loop::RunFrames(world, 120);
    steps = 0;
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Loop::Frame(world, FRAME_SECONDS);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / frames;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
    // Whole frame time over routine resumes: the cost of one step including the due checks.
    state.counters["ns_per_step"] =
        steps ? static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
                    static_cast<double>(steps)
              : 0.0;
}
BENCHMARK(BM_RoutineSteps);

// Every frame 100 routines start, wait one frame and finish: frames and task
// slots must come back from the pools.
void BM_RoutineStartFinish(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    std::int64_t steps = 0;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    auto frame = [&] {
        for (int i = 0; i < ROUTINES; ++i) host->StartCoroutine(OneShot(&steps));
        Loop::Frame(world, FRAME_SECONDS);
    };
    for (int i = 0; i < 10; ++i) frame();
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / frames;
}
BENCHMARK(BM_RoutineStartFinish);

}  // namespace

BENCHMARK_MAIN();
