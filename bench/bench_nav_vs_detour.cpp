// Our grid paths beside Recast/Detour on the real first floor. The Detour
// mesh is built from the same walkable area our grid sees: the floor is
// rasterised into a Recast heightfield with our cell size and origin, and
// every cell our grid blocks (obstacles already grown by the agent radius,
// locked tiles' cutters) is taken out before the regions are built, so the
// mesh is not eroded a second time. Both answer the same 10,000 start/end
// pairs (fixed seed) with a corner list; the program prints microseconds per
// query for each, their ratio and the ratio of path lengths over the pairs
// both complete. Native only, a benchmark-only dependency: the game never
// links Recast or Detour.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/nav_grid.h"
#include "engine/nav_system.h"
#include "engine/random.h"
#include "engine/world.h"
#include "support/path_length.h"
#include "support/store_boot.h"

namespace {

using namespace tt;

constexpr int QUERY_COUNT = 10000;
constexpr std::uint32_t QUERY_SEED = 20261224;
constexpr int MAX_POLYS = 512;
constexpr int MAX_CORNERS = 256;
constexpr float CELL_HEIGHT = 0.1f;

// CPU time of this thread: the machine is shared, and waiting for a core is no query's cost.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Query {
    Vec3 from, to;
};

// Detour's side: the mesh, a query object and its reused result buffers.
class DetourFloor {
public:
    ~DetourFloor() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    bool Build(const NavGrid& grid) {
        rcContext ctx(false);
        const NavGrid::Settings& s = grid.settings();
        rcConfig cfg{};
        cfg.cs = grid.CellSize();
        cfg.ch = CELL_HEIGHT;
        cfg.width = grid.Width();
        cfg.height = grid.Depth();
        cfg.walkableSlopeAngle = 45.0f;
        cfg.walkableHeight = static_cast<int>(std::ceil(s.height / cfg.ch));
        cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
        cfg.walkableRadius = 0;  // our grid has grown the obstacles already
        cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
        cfg.maxSimplificationError = 1.3f;  // Recast's usual edge tolerance, in cells
        cfg.minRegionArea = 0;              // keep every walkable pocket our grid keeps
        cfg.mergeRegionArea = 20;
        cfg.maxVertsPerPoly = 6;
        const float floorY = grid.FloorY();
        const float minX = s.minXZ.x, minZ = s.minXZ.y;
        const float maxX = minX + static_cast<float>(cfg.width) * cfg.cs;
        const float maxZ = minZ + static_cast<float>(cfg.height) * cfg.cs;
        const float bmin[3] = {minX, floorY - 1.0f, minZ}, bmax[3] = {maxX, floorY + s.height + 1.0f, maxZ};
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);

        std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> hf(rcAllocHeightfield(), rcFreeHeightField);
        if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return Fail("heightfield");
        const float verts[] = {minX, floorY, minZ, maxX, floorY, minZ,
                               maxX, floorY, maxZ, minX, floorY, maxZ};
        const int tris[] = {0, 2, 1, 0, 3, 2};
        const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
        if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf, cfg.walkableClimb))
            return Fail("rasterise");
        for (int z = 0; z < cfg.height; ++z)
            for (int x = 0; x < cfg.width; ++x)
                if (!grid.IsWalkableCell(x, z))
                    for (rcSpan* sp = hf->spans[x + z * cfg.width]; sp; sp = sp->next)
                        sp->area = RC_NULL_AREA;

        std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(
            rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
            return Fail("compact heightfield");
        if (!rcBuildDistanceField(&ctx, *chf) ||
            !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail("regions");
        std::unique_ptr<rcContourSet, void (*)(rcContourSet*)> cset(rcAllocContourSet(), rcFreeContourSet);
        if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
            return Fail("contours");
        std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> pmesh(rcAllocPolyMesh(), rcFreePolyMesh);
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygon mesh");
        for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        polygons = pmesh->npolys;

        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        // No detail mesh: the floor is flat, and Detour triangulates the polygons itself.
        params.walkableHeight = s.height;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.stepHeight;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("navigation mesh data");
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
            dtFree(data);
            return Fail("navigation mesh");
        }
        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, 4096))) return Fail("mesh query");
        filter.setIncludeFlags(1);
        filter.setExcludeFlags(0);
        return true;
    }

    // The corner list from start to goal (or to the nearest reachable point); false when either end
    // finds no polygon. `complete` tells whether the path reaches the goal's polygon.
    bool FindPath(const Vec3& start, const Vec3& goal, std::vector<Vec3>& out, bool& complete) {
        out.clear();
        complete = false;
        const float ext[3] = {2.0f, 4.0f, 2.0f};
        float spos[3], epos[3];
        dtPolyRef startRef = 0, endRef = 0;
        query->findNearestPoly(&start.x, ext, &filter, &startRef, spos);
        query->findNearestPoly(&goal.x, ext, &filter, &endRef, epos);
        if (!startRef || !endRef) return false;
        int npolys = 0;
        const dtStatus st = query->findPath(startRef, endRef, spos, epos, &filter, polys, &npolys, MAX_POLYS);
        if (dtStatusFailed(st) || npolys == 0) return false;
        complete = !dtStatusDetail(st, DT_PARTIAL_RESULT) && polys[npolys - 1] == endRef;
        float target[3] = {epos[0], epos[1], epos[2]};
        if (polys[npolys - 1] != endRef) query->closestPointOnPoly(polys[npolys - 1], epos, target, nullptr);
        int ncorners = 0;
        query->findStraightPath(spos, target, polys, npolys, corners, cornerFlags, cornerRefs, &ncorners,
                                MAX_CORNERS);
        for (int i = 0; i < ncorners; ++i)
            out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
        return ncorners > 0;
    }

    int polygons = 0;

private:
    static bool Fail(const char* step) {
        std::fprintf(stderr, "bench_nav_vs_detour: Recast/Detour failed to build the %s\n", step);
        return false;
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtPolyRef polys[MAX_POLYS] = {};
    float corners[MAX_CORNERS * 3] = {};
    unsigned char cornerFlags[MAX_CORNERS] = {};
    dtPolyRef cornerRefs[MAX_CORNERS] = {};
};

// The first floor as a fresh game shows it, with both navigators and the query pairs.
struct Floor {
    Floor() {
        Log::SetMuted(true);
        Random::Seed(1);
        KeyValueStore::SetCurrent(&store);
        test::BootStore(world);
        NavSystem& nav = world.Nav();
        nav.SyncDirty();
        for (const Vec3& probe : {Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f)})
            if ((grid = nav.GridAt(probe))) break;
        if (!grid || grid->CellCount() == 0 || !detour.Build(*grid)) return;
        // Start and end anywhere on walkable cells, as characters stand and stations wait.
        Random::Seed(QUERY_SEED);
        auto walkablePoint = [this] {
            for (;;) {
                const int i = Random::Range(0, grid->CellCount());
                if (!grid->IsWalkableIndex(i)) continue;
                const Vec3 c = grid->CellCenter(i);
                const float h = grid->CellSize() * 0.45f;
                return Vec3(c.x + Random::Range(-h, h), c.y, c.z + Random::Range(-h, h));
            }
        };
        queries.resize(QUERY_COUNT);
        for (Query& q : queries) q = {walkablePoint(), walkablePoint()};
        ready = true;
    }
    ~Floor() { KeyValueStore::SetCurrent(nullptr); }

    MemoryKeyValueStore store;
    World world;
    const NavGrid* grid = nullptr;
    DetourFloor detour;
    std::vector<Query> queries;
    bool ready = false;
};

Floor& TheFloor() {
    static Floor floor;
    return floor;
}

struct Result {
    double usPerQuery = 0.0;
    double allocs = 0.0;
    int complete = 0;
    std::vector<float> lengths;  // per pair, -1 when not complete
};
Result ours, theirs;

// One pass over every pair to grow the buffers and record path lengths, then the timed pass.
template <class Answer>
void Run(benchmark::State& state, Result& result, Answer answer) {
    Floor& floor = TheFloor();
    if (!floor.ready) {
        state.SkipWithError("the first floor or its Detour mesh could not be built");
        return;
    }
    std::vector<Vec3> path;
    path.reserve(MAX_CORNERS);
    result.lengths.assign(floor.queries.size(), -1.0f);
    result.complete = 0;
    for (std::size_t i = 0; i < floor.queries.size(); ++i)
        if (answer(floor.queries[i], path)) {
            result.lengths[i] = test::PathLengthXZ(path);
            ++result.complete;
        }
    std::size_t i = 0;
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const double t0 = ThreadSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(answer(floor.queries[i], path));
        benchmark::DoNotOptimize(path.data());
        i = (i + 1) % floor.queries.size();
    }
    const double t1 = ThreadSeconds();
    const double n = static_cast<double>(state.iterations());
    result.usPerQuery = (t1 - t0) * 1e6 / n;
    result.allocs = static_cast<double>(bench::AllocationCount() - allocsBefore) / n;
    state.counters["allocs"] = result.allocs;
    state.counters["us/query"] = result.usPerQuery;
    state.counters["complete%"] = 100.0 * result.complete / static_cast<double>(floor.queries.size());
}

void BM_OurGridPath(benchmark::State& state) {
    long long expanded = 0;
    Run(state, ours, [&expanded](const Query& q, std::vector<Vec3>& path) {
        NavSystem& nav = TheFloor().world.Nav();
        const bool complete = nav.FindPath(q.from, q.to, path) == NavPathStatus::Complete;
        expanded += nav.Pathfinder().LastExpandedCount();
        return complete;
    });
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(QUERY_COUNT * 2);
}
BENCHMARK(BM_OurGridPath)->Iterations(QUERY_COUNT)->Unit(benchmark::kMicrosecond);

void BM_DetourPath(benchmark::State& state) {
    Run(state, theirs, [](const Query& q, std::vector<Vec3>& path) {
        bool complete = false;
        return TheFloor().detour.FindPath(q.from, q.to, path, complete) && complete;
    });
}
BENCHMARK(BM_DetourPath)->Iterations(QUERY_COUNT)->Unit(benchmark::kMicrosecond);

void PrintSummary() {
    const Floor& floor = TheFloor();
    if (!floor.ready || ours.lengths.empty() || theirs.lengths.empty()) return;
    double sumOurs = 0.0, sumTheirs = 0.0, worst = 1.0;
    int both = 0;
    for (std::size_t i = 0; i < floor.queries.size(); ++i) {
        const float a = ours.lengths[i], b = theirs.lengths[i];
        if (a < 0.0f || b < 0.0f) continue;
        ++both;
        sumOurs += a;
        sumTheirs += b;
        if (b > 0.5f) worst = std::max(worst, static_cast<double>(a) / b);
    }
    std::printf("first floor: %d x %d cells of %.2f m, %d Detour polygons, %zu pairs (seed %u)\n",
                floor.grid->Width(), floor.grid->Depth(), floor.grid->CellSize(), floor.detour.polygons,
                floor.queries.size(), QUERY_SEED);
    std::printf("ours:   %.2f us/query allocs=%g complete=%d\n", ours.usPerQuery, ours.allocs, ours.complete);
    std::printf("detour: %.2f us/query allocs=%g complete=%d\n", theirs.usPerQuery, theirs.allocs,
                theirs.complete);
    std::printf("time ratio (ours / detour): %.2f\n", ours.usPerQuery / theirs.usPerQuery);
    std::printf("path length ratio (ours / detour) over %d pairs both complete: %.4f (worst pair %.3f)\n",
                both, sumTheirs > 0.0 ? sumOurs / sumTheirs : 0.0, worst);
    // Recast simplifies the mesh's edges, so a Detour corner may cut into cells our grid blocks.
    Floor& f = TheFloor();
    std::vector<Vec3> path;
    int cutting = 0;
    for (const Query& q : f.queries) {
        bool complete = false;
        if (!f.detour.FindPath(q.from, q.to, path, complete)) continue;
        for (std::size_t i = 1; i < path.size(); ++i)
            if (!f.grid->LineOfSight(path[i - 1], path[i])) {
                ++cutting;
                break;
            }
    }
    std::printf("detour paths crossing a cell our grid blocks: %d of %zu\n", cutting, f.queries.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
