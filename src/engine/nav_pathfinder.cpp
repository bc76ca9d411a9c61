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
    candidateCells.reserve(n + 4);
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
    grid.EnsureScanBits();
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
    Reconstruct(grid, ei);
    Smooth(grid, s, e, out);
    return status;
}

namespace {

// Scans one line of cells (bit words, 1 = walkable) from `from` in direction dir (+1 or -1) for
// the first cell where a straight jump stops: a blocked cell, or a cell where a side line opens
// up after being blocked just behind it. Returns its index, -1 or the line length past the ends.
int ScanLine(const std::uint64_t* line, const std::uint64_t* sideA, const std::uint64_t* sideB, int words,
             int from, int dir, bool& blocked) {
    auto opens = [dir, words](const std::uint64_t* side, int k) -> std::uint64_t {
        if (!side) return 0;
        std::uint64_t a = side[k];
        // Bit i of `behind` is the side cell one step back along dir.
        std::uint64_t behind = dir > 0 ? (a << 1) | (k > 0 ? side[k - 1] >> 63 : 0)
                                       : (a >> 1) | (k + 1 < words ? side[k + 1] << 63 : 0);
        return a & ~behind;
    };
    const int firstWord = from >> 6;
    const int bit = from & 63;
    if (dir > 0) {
        for (int k = firstWord; k < words; ++k) {
            std::uint64_t stop = ~line[k] | opens(sideA, k) | opens(sideB, k);
            if (k == firstWord) stop &= ~0ull << bit;
            if (stop) {
                int s = k * 64 + __builtin_ctzll(stop);
                blocked = ((line[k] >> (s & 63)) & 1u) == 0;
                return s;
            }
        }
        blocked = true;
        return words * 64;
    }
    for (int k = firstWord; k >= 0; --k) {
        std::uint64_t stop = ~line[k] | opens(sideA, k) | opens(sideB, k);
        if (k == firstWord && bit < 63) stop &= (1ull << (bit + 1)) - 1;
        if (stop) {
            int s = k * 64 + 63 - __builtin_clzll(stop);
            blocked = ((line[k] >> (s & 63)) & 1u) == 0;
            return s;
        }
    }
    blocked = true;
    return -1;
}

}  // namespace

// A side cell that opens up where the blocked cell beside it ends can only be
// turned into from here (diagonal steps may not cut the corner): a jump point.
int NavPathfinder::JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz) const {
    if (!grid.InBounds(x, z)) return -1;
    bool blocked = false;
    if (dx != 0) {
        int s = ScanLine(grid.RowBits(z), grid.RowBits(z - 1), grid.RowBits(z + 1), grid.RowWords(), x, dx,
                         blocked);
        if (z == goalZ && (dx > 0 ? goalX >= x && goalX < s : goalX <= x && goalX > s))
            return grid.Index(goalX, z);
        return blocked ? -1 : grid.Index(s, z);
    }
    int s = ScanLine(grid.ColumnBits(x), grid.ColumnBits(x - 1), grid.ColumnBits(x + 1), grid.ColumnWords(),
                     z, dz, blocked);
    if (x == goalX && (dz > 0 ? goalZ >= z && goalZ < s : goalZ <= z && goalZ > s))
        return grid.Index(x, goalZ);
    return blocked ? -1 : grid.Index(x, s);
}

int NavPathfinder::Jump(const NavGrid& grid, int x, int z, int dx, int dz) const {
    if (dx == 0 || dz == 0) return JumpStraight(grid, x, z, dx, dz);
    for (;;) {
        if (!grid.IsWalkableCell(x, z)) return -1;
        if (x == goalX && z == goalZ) return grid.Index(x, z);
        if (JumpStraight(grid, x + dx, z, dx, 0) >= 0 || JumpStraight(grid, x, z + dz, 0, dz) >= 0)
            return grid.Index(x, z);
        if (!grid.IsWalkableCell(x + dx, z) || !grid.IsWalkableCell(x, z + dz)) return -1;
        x += dx;
        z += dz;
    }
}

bool NavPathfinder::Search(const NavGrid& grid, int startIndex, int goalIndex) {
    if (++searchStamp == 0) {
        std::fill(stamp.begin(), stamp.end(), 0u);
        searchStamp = 1;
    }
    const int w = grid.Width();
    goalX = goalIndex % w;
    goalZ = goalIndex / w;
    auto octile = [](int dx, int dz) {
        dx = std::abs(dx);
        dz = std::abs(dz);
        return static_cast<float>(dx + dz) + (SQRT2 - 2.0f) * static_cast<float>(std::min(dx, dz));
    };
    heap.clear();
    auto si = static_cast<std::size_t>(startIndex);
    stamp[si] = searchStamp;
    g[si] = 0.0f;
    f[si] = octile(startIndex % w - goalX, startIndex / w - goalZ) * TIE_BREAK;
    parent[si] = -1;
    state[si] = OPEN;
    HeapPush(startIndex);

    while (!heap.empty()) {
        const int n = HeapPop();
        const auto un = static_cast<std::size_t>(n);
        state[un] = CLOSED;
        ++expanded;
        if (n == goalIndex) return true;
        const int cx = n % w, cz = n / w;

        // Directions worth scanning from here, given the way the search came in.
        int dirs[8][2];
        int count = 0;
        auto add = [&](int dx, int dz) {
            dirs[count][0] = dx;
            dirs[count][1] = dz;
            ++count;
        };
        auto open = [&](int dx, int dz) { return grid.IsWalkableCell(cx + dx, cz + dz); };
        const int p = parent[un];
        if (p < 0) {
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dz == 0) || !open(dx, dz)) continue;
                    if (dx != 0 && dz != 0 && (!open(dx, 0) || !open(0, dz))) continue;
                    add(dx, dz);
                }
        } else {
            const int dx = (cx > p % w) - (cx < p % w);
            const int dz = (cz > p / w) - (cz < p / w);
            if (dx != 0 && dz != 0) {
                const bool alongX = open(dx, 0), alongZ = open(0, dz);
                if (alongZ) add(0, dz);
                if (alongX) add(dx, 0);
                if (alongX && alongZ) add(dx, dz);
            } else if (dx != 0) {
                const bool ahead = open(dx, 0), up = open(0, 1), down = open(0, -1);
                if (ahead) {
                    add(dx, 0);
                    if (up) add(dx, 1);
                    if (down) add(dx, -1);
                }
                if (up) add(0, 1);
                if (down) add(0, -1);
            } else {
                const bool ahead = open(0, dz), right = open(1, 0), left = open(-1, 0);
                if (ahead) {
                    add(0, dz);
                    if (right) add(1, dz);
                    if (left) add(-1, dz);
                }
                if (right) add(1, 0);
                if (left) add(-1, 0);
            }
        }

        for (int k = 0; k < count; ++k) {
            const int dx = dirs[k][0], dz = dirs[k][1];
            const int j = Jump(grid, cx + dx, cz + dz, dx, dz);
            if (j < 0) continue;
            const auto uj = static_cast<std::size_t>(j);
            const int jx = j % w, jz = j / w;
            const float ng = g[un] + octile(jx - cx, jz - cz);
            if (stamp[uj] != searchStamp) {
                stamp[uj] = searchStamp;
                g[uj] = ng;
                f[uj] = ng + octile(jx - goalX, jz - goalZ) * TIE_BREAK;
                parent[uj] = n;
                state[uj] = OPEN;
                HeapPush(j);
            } else if (state[uj] == OPEN && ng < g[uj] - 1e-5f) {
                f[uj] -= g[uj] - ng;
                g[uj] = ng;
                parent[uj] = n;
                HeapUpdate(j);
            }
        }
    }
    return false;
}

// Jump points are joined by straight or diagonal runs; unroll them into cells.
void NavPathfinder::Reconstruct(const NavGrid& grid, int goalIndex) {
    const int w = grid.Width();
    cellPath.clear();
    for (int n = goalIndex; n >= 0;) {
        const int p = parent[static_cast<std::size_t>(n)];
        if (p < 0) {
            cellPath.push_back(n);
            break;
        }
        int x = n % w, z = n / w;
        const int px = p % w, pz = p / w;
        const int dx = (px > x) - (px < x), dz = (pz > z) - (pz < z);
        while (x != px || z != pz) {
            cellPath.push_back(z * w + x);
            if (x != px) x += dx;
            if (z != pz) z += dz;
        }
        n = p;
    }
    std::reverse(cellPath.begin(), cellPath.end());
}

// The raw cell path turns only at a few cells; those (plus the start and end
// cells) are the candidates. A candidate is skipped when the last kept point
// sees the one after it; otherwise the point kept is the farthest cell of the
// run towards the next candidate that is still in sight, which pulls the path
// tight around corners.
void NavPathfinder::Smooth(const NavGrid& grid, const Vec3& start, const Vec3& goal, std::vector<Vec3>& out) {
    const int w = grid.Width();
    const int n = static_cast<int>(cellPath.size());
    candidates.clear();
    candidateCells.clear();
    auto add = [this](const Vec3& p, int raw) {
        candidates.push_back(p);
        candidateCells.push_back(raw);
    };
    add(start, 0);
    add(grid.CellCenter(cellPath[0]), 0);
    for (int k = 1; k + 1 < n; ++k) {
        int a = cellPath[static_cast<std::size_t>(k - 1)], b = cellPath[static_cast<std::size_t>(k)],
            c = cellPath[static_cast<std::size_t>(k + 1)];
        int d1x = b % w - a % w, d1z = b / w - a / w;
        int d2x = c % w - b % w, d2z = c / w - b / w;
        if (d1x != d2x || d1z != d2z) add(grid.CellCenter(b), k);
    }
    if (n > 1) add(grid.CellCenter(cellPath[static_cast<std::size_t>(n - 1)]), n - 1);
    add(goal, n - 1);

    Vec3 anchor = start;
    for (std::size_t i = 1; i + 1 < candidates.size(); ++i) {
        if (grid.LineOfSight(anchor, candidates[i + 1])) continue;
        int best = candidateCells[i];
        for (int r = best + 1; r < candidateCells[i + 1]; ++r) {
            if (!grid.LineOfSight(anchor, grid.CellCenter(cellPath[static_cast<std::size_t>(r)]))) break;
            best = r;
        }
        anchor = best == candidateCells[i] ? candidates[i]
                                           : grid.CellCenter(cellPath[static_cast<std::size_t>(best)]);
        PushPoint(out, anchor);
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
