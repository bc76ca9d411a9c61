#include "engine/nav_pathfinder.h"

#include <algorithm>
#include <cmath>

#include "engine/nav_grid.h"

namespace tt {

namespace {

constexpr float SQRT2 = 1.41421356f;
// Slightly favouring nodes nearer the goal among equals cuts the search short on open floors.
constexpr float TIE_BREAK = 1.001f;
constexpr float SAME_POINT_SQ = 1e-8f;

float DistXZ(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

void PushPoint(std::vector<Vec3>& out, const Vec3& p) {
    if (!out.empty()) {
        Vec3 d = out.back() - p;
        if (d.x * d.x + d.z * d.z < SAME_POINT_SQ) return;
    }
    out.push_back(p);
}

}  // namespace

void NavPathfinder::Reserve(int cellCount) {
    auto n = static_cast<std::size_t>(std::max(cellCount, 0));
    if (g.size() >= n) return;
    g.resize(n);
    f.resize(n);
    parent.resize(n);
    stamp.resize(n, 0);
    state.resize(n);
    heapPos.resize(n);
    heap.reserve(n);
    cellPath.reserve(n);
    candidates.reserve(n + 4);
}

NavPathStatus NavPathfinder::FindPath(NavGrid& grid, const Vec3& start, const Vec3& goal,
                                      std::vector<Vec3>& out) {
    out.clear();
    expanded = 0;
    if (grid.CellCount() == 0) return NavPathStatus::Failed;
    Reserve(grid.CellCount());
    const float y = grid.FloorY();
    const Vec3 from{start.x, y, start.z};
    const Vec3 to{goal.x, y, goal.z};
    const float anywhere =
        static_cast<float>(grid.Width() + grid.Depth()) * grid.CellSize() + grid.DistanceXZ(to) + 1.0f;

    Vec3 s{0.0f}, e{0.0f};
    if (!grid.Nearest(from, START_SNAP_DISTANCE, s)) return NavPathStatus::Failed;
    if (!grid.Nearest(to, anywhere, e)) return NavPathStatus::Failed;
    bool partial = DistXZ(e, to) > 1e-4f;

    int x = 0, z = 0;
    grid.CellOf(s, x, z);
    const int si = grid.Index(x, z);
    grid.CellOf(e, x, z);
    int ei = grid.Index(x, z);
    grid.EnsureRegions();
    const int region = grid.RegionOf(si);
    if (grid.RegionOf(ei) != region) {
        // Cut off: aim for the reachable point nearest to the goal instead.
        ei = grid.NearestCellWhere(
            to, anywhere, [&grid, region](int i) { return grid.RegionOf(i) == region; }, &e);
        if (ei < 0) return NavPathStatus::Failed;
        partial = true;
    }
    const NavPathStatus status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;

    PushPoint(out, from);
    PushPoint(out, s);
    if (si == ei || grid.LineOfSight(s, e)) {
        PushPoint(out, e);
        if (out.size() == 1) out.push_back(e);
        return status;
    }
    if (!Search(grid, si, ei)) {
        out.clear();
        return NavPathStatus::Failed;
    }
    cellPath.clear();
    for (int n = ei; n >= 0; n = parent[static_cast<std::size_t>(n)]) cellPath.push_back(n);
    std::reverse(cellPath.begin(), cellPath.end());
    Smooth(grid, s, e, out);
    return status;
}

bool NavPathfinder::Search(const NavGrid& grid, int startIndex, int goalIndex) {
    if (++searchStamp == 0) {
        std::fill(stamp.begin(), stamp.end(), 0u);
        searchStamp = 1;
    }
    const int w = grid.Width();
    goalX = goalIndex % w;
    goalZ = goalIndex / w;
    auto heuristic = [this](int cx, int cz) {
        int dx = std::abs(cx - goalX), dz = std::abs(cz - goalZ);
        return (static_cast<float>(dx + dz) + (SQRT2 - 2.0f) * static_cast<float>(std::min(dx, dz))) *
               TIE_BREAK;
    };
    heap.clear();
    auto si = static_cast<std::size_t>(startIndex);
    stamp[si] = searchStamp;
    g[si] = 0.0f;
    f[si] = heuristic(startIndex % w, startIndex / w);
    parent[si] = -1;
    state[si] = OPEN;
    HeapPush(startIndex);

    static constexpr int DX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int DZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!heap.empty()) {
        const int n = HeapPop();
        const auto un = static_cast<std::size_t>(n);
        state[un] = CLOSED;
        ++expanded;
        if (n == goalIndex) return true;
        const int cx = n % w, cz = n / w;
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + DX[k], nz = cz + DZ[k];
            if (!grid.IsWalkableCell(nx, nz)) continue;
            const bool diagonal = k >= 4;
            // No cutting past a blocked corner.
            if (diagonal && (!grid.IsWalkableCell(cx + DX[k], cz) || !grid.IsWalkableCell(cx, cz + DZ[k])))
                continue;
            const int m = nz * w + nx;
            const auto um = static_cast<std::size_t>(m);
            const float ng = g[un] + (diagonal ? SQRT2 : 1.0f);
            if (stamp[um] != searchStamp) {
                stamp[um] = searchStamp;
                g[um] = ng;
                f[um] = ng + heuristic(nx, nz);
                parent[um] = n;
                state[um] = OPEN;
                HeapPush(m);
            } else if (state[um] == OPEN && ng < g[um] - 1e-5f) {
                f[um] -= g[um] - ng;
                g[um] = ng;
                parent[um] = n;
                HeapUpdate(m);
            }
        }
    }
    return false;
}

// The raw cell path turns only at a few cells; those (plus the start and end
// cells) are the candidates, and each is kept only when the last kept point
// cannot see the one after it.
void NavPathfinder::Smooth(const NavGrid& grid, const Vec3& start, const Vec3& goal, std::vector<Vec3>& out) {
    const int w = grid.Width();
    candidates.clear();
    candidates.push_back(start);
    const std::size_t n = cellPath.size();
    candidates.push_back(grid.CellCenter(cellPath[0]));
    for (std::size_t k = 1; k + 1 < n; ++k) {
        int a = cellPath[k - 1], b = cellPath[k], c = cellPath[k + 1];
        int d1x = b % w - a % w, d1z = b / w - a / w;
        int d2x = c % w - b % w, d2z = c / w - b / w;
        if (d1x != d2x || d1z != d2z) candidates.push_back(grid.CellCenter(b));
    }
    if (n > 1) candidates.push_back(grid.CellCenter(cellPath[n - 1]));
    candidates.push_back(goal);

    std::size_t anchor = 0;
    for (std::size_t i = 1; i + 1 < candidates.size(); ++i) {
        if (grid.LineOfSight(candidates[anchor], candidates[i + 1])) continue;
        PushPoint(out, candidates[i]);
        anchor = i;
    }
    PushPoint(out, goal);
}

void NavPathfinder::HeapPush(int node) {
    heap.push_back(node);
    heapPos[static_cast<std::size_t>(node)] = static_cast<std::int32_t>(heap.size() - 1);
    SiftUp(static_cast<int>(heap.size() - 1));
}

void NavPathfinder::HeapUpdate(int node) {
    SiftUp(heapPos[static_cast<std::size_t>(node)]);
}

int NavPathfinder::HeapPop() {
    int top = heap.front();
    heap.front() = heap.back();
    heapPos[static_cast<std::size_t>(heap.front())] = 0;
    heap.pop_back();
    if (!heap.empty()) SiftDown(0);
    return top;
}

void NavPathfinder::SiftUp(int pos) {
    auto before = [this](int a, int b) {
        auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        return f[ua] < f[ub] || (f[ua] == f[ub] && g[ua] > g[ub]);
    };
    int node = heap[static_cast<std::size_t>(pos)];
    while (pos > 0) {
        int up = (pos - 1) / 2;
        int other = heap[static_cast<std::size_t>(up)];
        if (!before(node, other)) break;
        heap[static_cast<std::size_t>(pos)] = other;
        heapPos[static_cast<std::size_t>(other)] = pos;
        pos = up;
    }
    heap[static_cast<std::size_t>(pos)] = node;
    heapPos[static_cast<std::size_t>(node)] = pos;
}

void NavPathfinder::SiftDown(int pos) {
    auto before = [this](int a, int b) {
        auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        return f[ua] < f[ub] || (f[ua] == f[ub] && g[ua] > g[ub]);
    };
    const int size = static_cast<int>(heap.size());
    int node = heap[static_cast<std::size_t>(pos)];
    for (;;) {
        int child = pos * 2 + 1;
        if (child >= size) break;
        if (child + 1 < size &&
            before(heap[static_cast<std::size_t>(child + 1)], heap[static_cast<std::size_t>(child)]))
            ++child;
        int c = heap[static_cast<std::size_t>(child)];
        if (!before(c, node)) break;
        heap[static_cast<std::size_t>(pos)] = c;
        heapPos[static_cast<std::size_t>(c)] = pos;
        pos = child;
    }
    heap[static_cast<std::size_t>(pos)] = node;
    heapPos[static_cast<std::size_t>(node)] = pos;
}

}  // namespace tt
