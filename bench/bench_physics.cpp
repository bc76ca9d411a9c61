// Physics benchmark: one fixed step with 200 moving characters (capsules on
// kinematic bodies) among 300 static trigger boxes on a 60 m x 40 m floor,
// trigger events delivered to a listening component. Reports `allocs`, heap
// allocations per step once the pair buffers have grown (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace tt;

// Counts trigger enters and exits into one total. It is attached to the boxes and to the
// characters alike, so both ends of a pair own a component that overrides the callbacks.
class Listener : public Component {
public:
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
    long long events = 0;
};

// A moving character: a borrowed transform, valid only while the world that owns the object lives,
// and a velocity in units per second, which the step scales by dt.
struct Walker {
    Transform* transform;
    Vec3 velocity;
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    // The fixed seed gives the same layout on each run. Boxes, walkers and headings draw from one
    // sequence, so adding or reordering a draw changes everything placed after it.
    Random::Seed(5);
    const float halfX = 30.0f, halfZ = 20.0f;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("station");
        go->transform()->SetPosition({Random::Range(-halfX, halfX), 0.5f, Random::Range(-halfZ, halfZ)});
        auto* box = go->AddComponent<BoxCollider>();
        box->Size = {1.5f, 1.0f, 1.5f};
        box->IsTrigger = true;
        go->AddComponent<Listener>();
    }
    std::vector<Walker> walkers;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("character");
        go->transform()->SetPosition({Random::Range(-halfX, halfX), 0.9f, Random::Range(-halfZ, halfZ)});
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->Radius = 0.3f;
        cap->Height = 1.8f;
        go->AddComponent<Rigidbody>()->IsKinematic = true;
        go->AddComponent<Listener>();
        float angle = Random::Range(0.0f, 2.0f * math::PI);
        // A unit direction on the floor plane times 3, so all walkers share one speed and differ
        // only in heading; angle 0 gives (3, 0, 0).
        walkers.push_back({go->transform(), Vec3(std::cos(angle), 0, std::sin(angle)) * 3.0f});
    }
    const float dt = world.time.fixedDeltaTime;
    auto step = [&] {
        for (Walker& w : walkers) {
            Vec3 p = w.transform->LocalPosition() + w.velocity * dt;
            // The flip takes effect on the next step, and the position past the edge is still
            // written. With a step of 0.06, x goes from 29.98 to 30.04, flips, and returns to
            // 29.98, so a walker overshoots by less than one step and does not stick to the edge.
            if (p.x < -halfX || p.x > halfX) w.velocity.x = -w.velocity.x;
            if (p.z < -halfZ || p.z > halfZ) w.velocity.z = -w.velocity.z;
            w.transform->SetLocalPosition(p);
        }
        // Runs after the loop, so a single physics step sees the new positions of all walkers at
        // once.
        world.Physics().FixedStep();
    };
    for (int i = 0; i < 200; ++i) step();
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
    // A snapshot after the last step, not an average over the run.
    state.counters["touching"] = static_cast<double>(world.Physics().TouchingPairCount());
}
BENCHMARK(BM_PhysicsFixedStep);

}  // namespace

BENCHMARK_MAIN();
