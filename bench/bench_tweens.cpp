// Tween throughput in steady play: a crowd of move tweens (and of jump
// sequences, the shape item flights take) restarted from their own completion
// callbacks, so the pool keeps recycling slots. One iteration = one tween
// update of the whole crowd; "ns_per_tween" is the cost of one tween's share,
// "allocs" the heap allocations per iteration (0 expected).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace {

using namespace tt;

constexpr float DT = 1.0f / 60.0f;

struct Mover {
    Transform* transform = nullptr;
    int trips = 0;
};

void StartMove(Mover* m) {
    ++m->trips;
    const Vec3 to((m->trips % 2) ? 5.0f : -5.0f, 0.0f, static_cast<float>(m->trips % 7));
    // Lengths differ per mover so completions spread over the frames.
    const float seconds = 0.25f + 0.01f * static_cast<float>(m->trips % 37);
    Tween::Move(m->transform, to, seconds).SetEase(Ease::OutQuad).OnComplete([m] { StartMove(m); });
}

void StartFlight(Mover* m) {
    ++m->trips;
    const Vec3 to(static_cast<float>(m->trips % 5), 1.0f, (m->trips % 2) ? 3.0f : -3.0f);
    const float seconds = 0.3f + 0.01f * static_cast<float>(m->trips % 23);
    m->transform->SetLocalScale(Vec3(0.5f));
    Sequence::Create()
        .Append(Tween::Jump(m->transform, to, 1.5f, 1, seconds).SetEase(Ease::OutQuad))
        .Join(Tween::Scale(m->transform, 1.0f, seconds))
        .AppendCallback([m] { StartFlight(m); });
}

template <void (*Start)(Mover*)>
void RunCrowd(benchmark::State& state) {
    Log::SetMuted(true);
    const int count = static_cast<int>(state.range(0));
    World world;
    std::vector<Mover> movers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        movers[static_cast<std::size_t>(i)].transform = GameObject::Create("mover")->transform();
        movers[static_cast<std::size_t>(i)].trips = i;
        Start(&movers[static_cast<std::size_t>(i)]);
    }
    TweenManager& tweens = world.Tweens();
    // Warm up past the first wave of completions so every buffer has its size.
    for (int i = 0; i < 240; ++i) tweens.Update(DT, DT);

    // Counted around the updates only: the benchmark loop itself allocates once per run.
    std::uint64_t allocs = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        tweens.Update(DT, DT);
        allocs += bench::AllocationCount() - before;
    }
    const auto end = std::chrono::steady_clock::now();

    const double iterations = static_cast<double>(state.iterations());
    const double ns = std::chrono::duration<double, std::nano>(end - begin).count();
    state.counters["allocs"] = static_cast<double>(allocs) / iterations;
    state.counters["ns_per_tween"] = ns / (iterations * count);
    state.counters["live"] = tweens.ActiveCount();
    state.counters["capacity"] = tweens.Capacity();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_MoveTweens(benchmark::State& state) {
    RunCrowd<StartMove>(state);
}
void BM_JumpSequences(benchmark::State& state) {
    RunCrowd<StartFlight>(state);
}

BENCHMARK(BM_MoveTweens)->Arg(500);
BENCHMARK(BM_JumpSequences)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
