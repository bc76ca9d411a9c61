// Paint benchmark: queueing spots and running the paint list headless.
// BM_QueuePaints: 8 paintables, 32 spots a frame through PaintManager.Paint,
// then one frame (the list is handed to the graphics layer and emptied).
// BM_PaintersFrame: 16 collision painters rolling on a cloth and a spray of
// 200 colliding particles, one frame per iteration. Both report `allocs`
// (heap allocations per iteration in steady state, expected 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "presentation/collision_painter.h"
#include "presentation/paint_manager.h"
#include "presentation/paintable.h"
#include "presentation/particles_controller.h"

namespace {

using namespace tt;

// Measures painting in two ways: spots queued directly through the manager, and spots caused by
// moving colliders and particles. Each benchmark creates a Session, then a World and its scene,
// runs warm-up frames, snapshots the allocation counter and the clock, and passes the differences
// to Report. The Session comes first so that the World is torn down while the store is still
// current.
constexpr int PAINTABLES = 8;
constexpr int SPOTS_PER_FRAME = 32;
constexpr int PAINTERS = 16;
constexpr float DT = 1.0f / 60.0f;

struct Session {
    MemoryKeyValueStore store;
    Session() {
        Log::SetMuted(true);
        KeyValueStore::SetCurrent(&store);
    }
    ~Session() {
        // The store pointer is cleared before the member it refers to dies, and logging is
        // switched back on because both benchmarks run in one process.
        KeyValueStore::SetCurrent(nullptr);
        Log::SetMuted(false);
    }
};

Paintable* MakeCloth(const Vec3& at, float size) {
    GameObject* go = GameObject::Create("Cloth");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(Vec3(size, 1, size));
    go->AddComponent<MeshRenderer>()->Mesh = MeshKind::Plane;
    go->AddComponent<BoxCollider>()->Size = Vec3(1, 0.02f, 1);
    return go->AddComponent<Paintable>();
}

// Turns raw totals into averages. The time is divided by iterations and by perIteration, while
// allocations are divided by iterations alone. With 5,000 iterations of 32 spots, 320,000,000 ns
// gives 2,000 ns per spot. Passing 1 gives the time per frame.
void Report(benchmark::State& state, std::uint64_t allocsBefore, double ns, double perIteration,
            const char* unitName) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) / iterations;
    state.counters[unitName] = ns / (iterations * perIteration);
}

void BM_QueuePaints(benchmark::State& state) {
    Session session;
    World world;
    std::vector<Paintable*> cloths;
    for (int i = 0; i < PAINTABLES; ++i)
        cloths.push_back(MakeCloth(Vec3(static_cast<float>(i) * 3, 0, 0), 2));
    for (int i = 0; i < 3; ++i) Loop::Frame(world, DT);
    PaintManager* pm = PaintManager::Instance();
    int frame = 0;
    auto paintFrame = [&] {
        for (int s = 0; s < SPOTS_PER_FRAME; ++s) {
            // Each cloth gets 4 of the 32 spots. As the cloth count is even, s and the cloth index
            // share their parity: odd cloths always get blue and even ones always get no colour.
            Paintable* p = cloths[static_cast<std::size_t>(s % PAINTABLES)];
            // Frame 2, spot 5 gives (64 + 5) * 0.01 = 0.69 radians. The offset of 0.7 keeps spot
            // centres within the cloth's half width of 1.
            const float t = static_cast<float>(frame * SPOTS_PER_FRAME + s) * 0.01f;
            pm->Paint(p, p->transform()->Position() + Vec3(std::sin(t), 0, std::cos(t)) * 0.7f, 0.2f, 0.8f,
                      1.0f, s % 2 ? std::optional<Color>(Color(0, 0, 1, 1)) : std::nullopt);
        }
        Loop::Frame(world, DT);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) paintFrame();  // the list reaches its working size
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) paintFrame();
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    Report(state, allocsBefore, ns, SPOTS_PER_FRAME, "ns_per_spot");
}
BENCHMARK(BM_QueuePaints)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Rolls in circles on the cloth, so it always touches it.
class Roller : public Component {
public:
    float phase = 0;
    void Update() override {
        // Advances 1/30 radian per update, about 188 updates a lap. The circle's radius of 3 stays
        // inside the 10-unit cloth, whose edges lie 5 from the centre.
        phase += DT * 2.0f;
        transform()->SetPosition(Vec3(std::cos(phase) * 3, 0.05f, std::sin(phase) * 3));
    }
};

void BM_PaintersFrame(benchmark::State& state) {
    Session session;
    World world;
    MakeCloth(Vec3(0), 10);
    for (int i = 0; i < PAINTERS; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->Radius = 0.2f;
        sphere->IsTrigger = true;
        ball->AddComponent<Rigidbody>()->IsKinematic = true;
        ball->AddComponent<CollisionPainter>()->radius = 0.2f;
        ball->AddComponent<Roller>()->phase = static_cast<float>(i);
    }
    GameObject* nozzle = GameObject::Create("Spray");
    nozzle->SetActive(false);
    nozzle->transform()->SetPosition(Vec3(0, 2, 0));
    // A half turn about X maps up to down, towards the cloth 2 units below.
    nozzle->transform()->SetRotation(glm::angleAxis(math::PI, Vec3(1, 0, 0)));
    auto* spray = nozzle->AddComponent<ParticleSystem>();
    spray->Loop = true;
    spray->MaxParticles = 200;
    // At 600 per second and 2 seconds of life, 1,200 particles could be alive, so the cap of 200
    // is the limit unless particles end early.
    spray->RatePerSecond = 600;
    spray->Speed = Vec2(3, 5);
    spray->ConeDegrees = 30;
    spray->LifetimeSeconds = Vec2(2, 2);
    nozzle->AddComponent<ParticlesController>();
    nozzle->SetActive(true);
    for (int i = 0; i < 600; ++i) Loop::Frame(world, DT);  // the paint list reaches its peak size
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Loop::Frame(world, DT);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    Report(state, allocsBefore, ns, 1, "ns_per_frame");
    // Shows how many particles the final frame really carried.
    state.counters["live_particles"] = spray->AliveCount();
}
BENCHMARK(BM_PaintersFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
