// Shared pools in steady play: one iteration = 1000 take/return cycles of
// money bales from the game's own pool collection, taken under a holder and
// handed back. "Single" takes and returns one at a time; "Stack" takes a
// whole stack of bales before returning them (the shape of a money pile);
// "Flights" also starts a tween on each bale, which the return kills, with a
// tween update after each stack.
// "ns_per_cycle" is one take plus one return; "allocs" must read 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace {

using namespace tt;

constexpr int CYCLES = 1000;

enum class Shape { Single, Stack, Flights };

constexpr float DT = 1.0f / 60.0f;

void RunCycles(World& world, PoolingSystem& pools, Transform* holder, std::vector<GameObject*>& taken,
               int stack, Shape shape) {
    for (int done = 0; done < CYCLES; done += stack) {
        taken.clear();
        for (int i = 0; i < stack; ++i) {
            GameObject* go = pools.Create(PoolType::Money, holder);
            if (shape == Shape::Flights) Tween::Move(go->transform(), Vec3(0.0f, 1.0f, 2.0f), 0.5f);
            taken.push_back(go);
        }
        for (GameObject* go : taken) pools.Destroy(PoolType::Money, go);
        // A frame's tween update, which recycles the killed flights' slots.
        if (shape == Shape::Flights) world.Tweens().Update(DT, DT);
    }
}

void BM_PoolCycles(benchmark::State& state) {
    Log::SetMuted(true);
    const Shape shape = static_cast<Shape>(state.range(0));
    const int stack = shape == Shape::Single ? 1 : 20;
    World world;
    PoolingSystem& pools = *PoolingSystem::Instance();
    Transform* holder = GameObject::Create("Holder")->transform();
    std::vector<GameObject*> taken;
    taken.reserve(static_cast<std::size_t>(stack));
    // Warm up: every queue, list and child vector reaches its size.
    RunCycles(world, pools, holder, taken, stack, shape);

    std::uint64_t allocs = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        RunCycles(world, pools, holder, taken, stack, shape);
        allocs += bench::AllocationCount() - before;
    }
    const auto end = std::chrono::steady_clock::now();

    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs) / iterations;
    state.counters["ns_per_cycle"] =
        std::chrono::duration<double, std::nano>(end - begin).count() / (iterations * CYCLES);
    state.counters["instances"] = pools.InstanceCount(PoolType::Money);
    state.counters["errors"] = Log::Count(LogLevel::Error);
    state.SetItemsProcessed(state.iterations() * CYCLES);
}

BENCHMARK(BM_PoolCycles)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::Single))
    ->Arg(static_cast<int>(Shape::Stack))
    ->Arg(static_cast<int>(Shape::Flights));

}  // namespace

BENCHMARK_MAIN();
