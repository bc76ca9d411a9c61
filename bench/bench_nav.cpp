// Navigation benchmarks: grid path queries on a furnished 60 m x 40 m floor,
// a cutter toggling before a query, and a frame of 200 path followers walking it. Both report `allocs`, the
// heap allocations per iteration once buffers have grown (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/nav_cutter.h"
#include "engine/nav_surface.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace tt;

constexpr float FLOOR_X = 60.0f;
constexpr float FLOOR_Z = 40.0f;

Vec3 RandomPoint() {
    return {Random::Range(-FLOOR_X * 0.5f, FLOOR_X * 0.5f), 0.0f,
            Random::Range(-FLOOR_Z * 0.5f, FLOOR_Z * 0.5f)};
}

void AddBox(const Vec3& center, const Vec3& size, float yawDeg) {
    GameObject* go = GameObject::Create("obstacle");
    go->transform()->SetPosition(center);
    go->transform()->SetLocalEulerAngles({0, yawDeg, 0});
    go->AddComponent<BoxCollider>()->Size = size;
}

// A store floor: rows of shelves with aisles, a partition wall with two doors,
// scattered displays and two locked tiles carved out by cutters.
void BuildStore() {
    GameObject* floor = GameObject::Create("floor");
    floor->AddComponent<NavSurface>()->Size = {FLOOR_X, 0, FLOOR_Z};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col)
            AddBox({-24.0f + 6.5f * static_cast<float>(col), 0.9f, -14.0f + 5.0f * static_cast<float>(row)},
                   {4.0f, 1.8f, 0.8f}, 0.0f);
    AddBox({-18.0f, 1.5f, 12.0f}, {22.0f, 3.0f, 0.3f}, 0.0f);
    AddBox({12.0f, 1.5f, 12.0f}, {30.0f, 3.0f, 0.3f}, 0.0f);
    for (int i = 0; i < 25; ++i)
        AddBox(RandomPoint() + Vec3(0, 0.6f, 0), {1.2f, 1.2f, 1.2f}, Random::Range(0.0f, 90.0f));
    for (float x : {-26.0f, 24.0f}) {
        GameObject* tile = GameObject::Create("lockedTile");
        tile->transform()->SetPosition({x, 0, 16});
        tile->AddComponent<NavCutter>()->Size = {8, 1, 8};
    }
}

struct Query {
    Vec3 from, to;
};

void BM_NavPathQuery(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Random::Seed(20240611);
    BuildStore();
    NavSystem& nav = world.Nav();
    nav.SyncDirty();
    std::vector<Query> queries(10000);
    for (Query& q : queries) q = {RandomPoint(), RandomPoint()};
    std::vector<Vec3> path;
    // Warm-up: every query once, so node buffers and the path vector reach their size.
    int partial = 0, failed = 0;
    long long expanded = 0;
    for (const Query& q : queries) {
        NavPathStatus s = nav.FindPath(q.from, q.to, path);
        partial += s == NavPathStatus::Partial;
        failed += s == NavPathStatus::Failed;
        expanded += nav.Pathfinder().LastExpandedCount();
    }
    std::size_t i = 0;
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) {
        const Query& q = queries[i];
        benchmark::DoNotOptimize(nav.FindPath(q.from, q.to, path));
        benchmark::DoNotOptimize(path.data());
        i = (i + 1) % queries.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) / n;
    state.counters["partial%"] = 100.0 * partial / static_cast<double>(queries.size());
    state.counters["failed%"] = 100.0 * failed / static_cast<double>(queries.size());
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(queries.size());
}
BENCHMARK(BM_NavPathQuery)->Iterations(10000);

// A locked tile's cutter toggling, then the next path query: the changed cells
// are recomputed, and the query rebuilds the regions and jump distances.
void BM_CutterToggleThenQuery(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Random::Seed(20240611);
    BuildStore();
    NavSystem& nav = world.Nav();
    nav.SyncDirty();
    NavCutter* cutter = FindObjectOfType<NavCutter>();
    std::vector<Vec3> path;
    const Vec3 from{-28.0f, 0.0f, -18.0f}, to{28.0f, 0.0f, 18.0f};
    for (int i = 0; i < 4; ++i) {
        cutter->SetEnabled(!cutter->enabled());
        nav.SyncDirty();
        nav.FindPath(from, to, path);
    }
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) {
        cutter->SetEnabled(!cutter->enabled());
        nav.SyncDirty();
        benchmark::DoNotOptimize(nav.FindPath(from, to, path));
    }
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_CutterToggleThenQuery)->Unit(benchmark::kMicrosecond);

// One 1/60 s frame (fixed steps, Update of every follower, end of frame) with
// 200 followers that pick a new random destination whenever they arrive.
void BM_FollowersFrame(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Random::Seed(99);
    BuildStore();
    world.Nav().SyncDirty();
    std::vector<PathFollower*> walkers;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition(world.Nav().NearestWalkablePoint(RandomPoint()));
        auto* f = go->AddComponent<PathFollower>();
        f->SetMaxSpeed(3.0f);
        walkers.push_back(f);
    }
    auto step = [&] {
        for (PathFollower* f : walkers)
            if (!f->hasDestination() || f->reachedEndOfPath()) f->SetDestination(RandomPoint());
        Loop::Frame(world, 1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) step();
    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_FollowersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
