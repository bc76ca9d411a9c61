// A frame of 2,000 active objects, each with a component that does a little
// work in FixedUpdate and Update; reports ns per frame and heap allocations per
// frame (allocs, expected 0 in steady state).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

class Spinner : public tt::Component {
public:
    void FixedUpdate() override { velocity = velocity * 0.99f + tt::Vec3(0.01f, 0, 0); }
    void Update() override {
        auto* t = transform();
        t->SetLocalPosition(t->LocalPosition() + velocity * 0.016f);
        t->SetLocalRotation(t->LocalRotation() * tt::math::Euler(0, 1, 0));
    }
    tt::Vec3 velocity{0, 0, 0};
};

void BM_Frame2000Objects(benchmark::State& state) {
    tt::Log::SetMuted(true);
    tt::World world;
    for (int i = 0; i < 2000; ++i) {
        auto* parent = i % 4 == 0 ? nullptr : world.AllObjects().back()->transform();
        auto* go = tt::GameObject::Create("obj", parent);
        go->AddComponent<Spinner>();
    }
    tt::Loop::RunFrames(world, 120);  // warm up: starts, buffers
    std::uint64_t before = tt::bench::AllocationCount();
    for (auto _ : state) {
        tt::Loop::Frame(world, 1.0f / 60.0f);
    }
    std::uint64_t after = tt::bench::AllocationCount();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after - before) / state.iterations());
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
