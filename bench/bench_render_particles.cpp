// Characters and effects in motion: a frame of 40 walking, posed shoppers
// and a frame of the five authored particle effects looping with the
// renderer's particle batch built from them. allocs must read 0: poses
// write transforms in place, particles live in fixed pools, the batch
// keeps its capacity.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "engine/animator.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/particle_system.h"
#include "engine/procedural_pose.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "render/particle_batch.h"

namespace tt::bench {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Walks a circle so the pose sees real speed.
class Circler : public Component {
public:
    float PhaseRadians = 0.0f;
    void Update() override {
        const float a = PhaseRadians + 0.8f * Time::TimeSinceStart();
        transform()->SetPosition(Vec3(std::cos(a), 0.0f, std::sin(a)) * 4.0f);
    }
};

void BM_PosedCrowdFrame(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    const Blueprint* shopper = Resources::Load<Blueprint>("Bench/Wanderer");
    if (!shopper) {
        state.SkipWithError("no Bench/Wanderer blueprint");
        return;
    }
    for (int i = 0; i < 40; ++i) {
        // Only the looks: the skin of the shopper, moved by a circler instead of a brain.
        GameObject* go = GameObject::Create("Shopper");
        GameObject* copy = Instantiate(*shopper);
        Transform* model = copy->transform()->Find("Model");
        model->SetParent(go->transform(), false);
        Object::Destroy(copy);
        go->AddComponent<Circler>()->PhaseRadians = 0.157f * static_cast<float>(i);
        Animator* a = model->gameObject()->GetComponent<Animator>();
        a->SetBool("Walk", true);
        if (i % 2 == 0) a->SetLayerWeight(a->GetLayerIndex("Arms"), 1.0f);
    }
    Loop::RunFrames(world, 30, FRAME_SECONDS);  // warm-up
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        Loop::Frame(world, FRAME_SECONDS);
        allocs += AllocationCount() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["posed"] = ProceduralPose::ActiveCount();
}
BENCHMARK(BM_PosedCrowdFrame);

void BM_ParticleEffectsFrame(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    const char* const EFFECTS[] = {"NewTileParticle", "DollarScatterParticle", "SparkleAreaParticle",
                                   "SuperStaffParticle", "FrenzyModeParticle"};
    for (int copy = 0; copy < 4; ++copy) {
        for (const char* name : EFFECTS) {
            GameObject* fx = Instantiate(Resources::Load<Blueprint>(std::string("Pool/Effects/") + name));
            if (!fx) {
                state.SkipWithError("an effect blueprint did not load");
                return;
            }
            fx->transform()->SetPosition(Vec3(static_cast<float>(copy) * 2.0f, 0.0f, 0.0f));
            // Not pooled here: keep them playing.
            if (auto* ps = fx->GetComponent<ParticleSystem>()) {
                ps->Loop = true;
                ps->DurationSeconds = std::max(ps->DurationSeconds, 0.5f);
            }
        }
    }
    render::ParticleBatch batch;
    Loop::RunFrames(world, 120, FRAME_SECONDS);
    batch.Collect();
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        Loop::Frame(world, FRAME_SECONDS);
        batch.Collect();
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(batch.Instances().data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["particles"] = static_cast<double>(batch.Instances().size());
}
BENCHMARK(BM_ParticleEffectsFrame);

}  // namespace
}  // namespace tt::bench

BENCHMARK_MAIN();
