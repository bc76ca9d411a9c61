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
// How far inside its cell a turn pulled to a corner stays, as a share of half a cell.
constexpr float CORNER_INSET = 0.3f;

float DistXZ(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

bool At(int x, int z, int& outX, int& outZ) {
    outX = x;
    outZ = z;
    return true;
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
    if (nodes.size() >= n) return;
    nodes.resize(n);
    heap.reserve(n);
    cellPath.reserve(n);
    candidates.reserve(n + 4);
    candidateCells.reserve(n + 4);
}

NavPathStatus NavPathfinder::FindPath(NavGrid& grid, const Vec3& start, const Vec3& goal,
                                      std::vector<Vec3>& out) {
    out.clear();
    expanded = 0;
    gridCost = -1.0f;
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
    grid.EnsureJumpTable();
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
    const std::size_t firstTurn = out.size();
    Smooth(grid, s, e, out);
    Tighten(grid, firstTurn, out);
    return status;
}

// A run stops at the table's next jump point, or earlier at the goal (or at the diagonal cell
// whose straight run reaches the goal).
bool NavPathfinder::Jump(const NavGrid& grid, int cell, int x, int z, int dx, int dz, int& jx,
                         int& jz) const {
    const NavJumpTable& table = grid.JumpTable();
    const int steps = table.Steps(cell, NavJumpTable::Direction(dx, dz));
    const int reach = steps > 0 ? steps : -steps;
    const int ox = (goalX - x) * dx, oz = (goalZ - z) * dz;
    if (dz == 0) {
        if (goalZ == z && ox >= 1 && ox <= reach) return At(goalX, goalZ, jx, jz);
    } else if (dx == 0) {
        if (goalX == x && oz >= 1 && oz <= reach) return At(goalX, goalZ, jx, jz);
    } else if (ox >= 1 && oz >= 1) {
        const int i = std::min(ox, oz);
        if (i <= reach) {
            const int qx = x + i * dx, qz = z + i * dz;
            if (ox == oz) return At(qx, qz, jx, jz);
            const int rest = ox > oz ? ox - i : oz - i;
            const int run = table.Steps(grid.Index(qx, qz), ox > oz ? NavJumpTable::Direction(dx, 0)
                                                                    : NavJumpTable::Direction(0, dz));
            if (rest <= (run > 0 ? run : -run)) return At(qx, qz, jx, jz);
        }
    }
    return steps > 0 && At(x + steps * dx, z + steps * dz, jx, jz);
}

bool NavPathfinder::Search(const NavGrid& grid, int startIndex, int goalIndex) {
    if (++searchStamp == 0) {
        for (Node& node : nodes) node.stamp = 0;
        searchStamp = 1;
    }
    const int w = grid.Width();
    const NavJumpTable& table = grid.JumpTable();
    goalX = goalIndex % w;
    goalZ = goalIndex / w;
    auto octile = [](int dx, int dz) {
        dx = std::abs(dx);
        dz = std::abs(dz);
        return static_cast<float>(dx + dz) + (SQRT2 - 2.0f) * static_cast<float>(std::min(dx, dz));
    };
    heap.clear();
    Node& first = nodes[static_cast<std::size_t>(startIndex)];
    first = {};
    first.stamp = searchStamp;
    HeapPush({octile(startIndex % w - goalX, startIndex / w - goalZ) * TIE_BREAK, 0.0f, startIndex});

    while (!heap.empty()) {
        const HeapEntry top = HeapPop();
        const int n = top.node;
        Node& node = nodes[static_cast<std::size_t>(n)];
        ++expanded;
        if (n == goalIndex) {
            gridCost = top.g * grid.CellSize();
            return true;
        }
        const int cx = n % w, cz = n / w;

        // Directions worth scanning from here, given the way the search came in: straight on, plus the
        // turns a side opening forces (diagonal runs force none, as no step may cut a blocked corner).
        int dirs[8][2];
        int count = 0;
        auto add = [&](int dx, int dz) {
            dirs[count][0] = dx;
            dirs[count][1] = dz;
            ++count;
        };
        auto open = [&](int dx, int dz) { return table.Steps(n, NavJumpTable::Direction(dx, dz)) != 0; };
        const int dx = node.dirX, dz = node.dirZ;
        if (node.parent < 0) {
            for (int d = 0; d < NavJumpTable::DIRECTIONS; ++d) add(NavJumpTable::DX[d], NavJumpTable::DZ[d]);
        } else if (dx != 0 && dz != 0) {
            add(0, dz);
            add(dx, 0);
            add(dx, dz);
        } else if (dx != 0) {
            add(dx, 0);
            for (int side : {1, -1})
                if (open(0, side) && !grid.IsWalkableCell(cx - dx, cz + side)) {
                    add(0, side);
                    add(dx, side);
                }
        } else {
            add(0, dz);
            for (int side : {1, -1})
                if (open(side, 0) && !grid.IsWalkableCell(cx + side, cz - dz)) {
                    add(side, 0);
                    add(side, dz);
                }
        }

        for (int k = 0; k < count; ++k) {
            const int ddx = dirs[k][0], ddz = dirs[k][1];
            int jx = 0, jz = 0;
            if (!Jump(grid, n, cx, cz, ddx, ddz, jx, jz)) continue;
            const int j = jz * w + jx;
            Node& next = nodes[static_cast<std::size_t>(j)];
            const float ng = top.g + octile(jx - cx, jz - cz);
            if (next.stamp != searchStamp) {
                next.stamp = searchStamp;
                next.parent = n;
                next.dirX = static_cast<std::int8_t>(ddx);
                next.dirZ = static_cast<std::int8_t>(ddz);
                HeapPush({ng + octile(jx - goalX, jz - goalZ) * TIE_BREAK, ng, j});
            } else if (next.heapPos >= 0 && ng < heap[static_cast<std::size_t>(next.heapPos)].g - 1e-5f) {
                HeapEntry& e = heap[static_cast<std::size_t>(next.heapPos)];
                e.f -= e.g - ng;
                e.g = ng;
                next.parent = n;
                next.dirX = static_cast<std::int8_t>(ddx);
                next.dirZ = static_cast<std::int8_t>(ddz);
                SiftUp(next.heapPos);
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
        const int p = nodes[static_cast<std::size_t>(n)].parent;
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
    // On a grid wider than two cells the index difference alone tells the eight steps apart.
    for (int k = 1; k + 1 < n; ++k) {
        const int a = cellPath[static_cast<std::size_t>(k - 1)], b = cellPath[static_cast<std::size_t>(k)],
                  c = cellPath[static_cast<std::size_t>(k + 1)];
        const bool turns =
            w > 2 ? b - a != c - b : b % w - a % w != c % w - b % w || b / w - a / w != c / w - b / w;
        if (turns) add(grid.CellCenter(b), k);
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

// Smoothing turns at cell centres, half a cell out from the corner the path
// bends around. Each turn moves to the corner of its cell that touches a
// blocked cell (a hair inside), when both legs still see it and the path gets
// shorter, and a turn the neighbours now see past is dropped.
void NavPathfinder::Tighten(const NavGrid& grid, std::size_t firstTurn, std::vector<Vec3>& out) const {
    const float h = grid.CellSize() * 0.5f * (1.0f - CORNER_INSET);
    for (std::size_t i = std::max<std::size_t>(firstTurn, 1); i + 1 < out.size(); ++i) {
        const Vec3 a = out[i - 1], b = out[i + 1];
        int x = 0, z = 0;
        grid.CellOf(out[i], x, z);
        const Vec3 c = grid.CellCenter(x, z);
        const float current = DistXZ(a, out[i]) + DistXZ(out[i], b);
        // The corners that touch a blocked cell, shortest first; the first both legs see wins.
        Vec3 corners[4];
        float lengths[4];
        int count = 0;
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) {
                if (grid.IsWalkableCell(x + sx, z) && grid.IsWalkableCell(x, z + sz) &&
                    grid.IsWalkableCell(x + sx, z + sz))
                    continue;
                const Vec3 q{c.x + static_cast<float>(sx) * h, c.y, c.z + static_cast<float>(sz) * h};
                const float len = DistXZ(a, q) + DistXZ(q, b);
                if (len >= current - 1e-5f) continue;
                int k = count++;
                for (; k > 0 && lengths[k - 1] > len; --k) {
                    corners[k] = corners[k - 1];
                    lengths[k] = lengths[k - 1];
                }
                corners[k] = q;
                lengths[k] = len;
            }
        for (int k = 0; k < count; ++k)
            if (grid.LineOfSight(a, corners[k]) && grid.LineOfSight(corners[k], b)) {
                out[i] = corners[k];
                break;
            }
    }
    for (std::size_t i = std::max<std::size_t>(firstTurn, 1); i + 1 < out.size();) {
        if (grid.LineOfSight(out[i - 1], out[i + 1]))
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void NavPathfinder::HeapPush(const HeapEntry& e) {
    heap.push_back(e);
    SiftUp(static_cast<int>(heap.size() - 1));
}

NavPathfinder::HeapEntry NavPathfinder::HeapPop() {
    const HeapEntry top = heap.front();
    nodes[static_cast<std::size_t>(top.node)].heapPos = -1;
    heap.front() = heap.back();
    heap.pop_back();
    if (!heap.empty()) SiftDown(0);
    return top;
}

void NavPathfinder::Place(int pos, const HeapEntry& e) {
    heap[static_cast<std::size_t>(pos)] = e;
    nodes[static_cast<std::size_t>(e.node)].heapPos = pos;
}

void NavPathfinder::SiftUp(int pos) {
    const HeapEntry e = heap[static_cast<std::size_t>(pos)];
    while (pos > 0) {
        const int up = (pos - 1) / 2;
        const HeapEntry& other = heap[static_cast<std::size_t>(up)];
        if (!e.Before(other)) break;
        Place(pos, other);
        pos = up;
    }
    Place(pos, e);
}

void NavPathfinder::SiftDown(int pos) {
    const int size = static_cast<int>(heap.size());
    const HeapEntry e = heap[static_cast<std::size_t>(pos)];
    for (;;) {
        int child = pos * 2 + 1;
        if (child >= size) break;
        if (child + 1 < size &&
            heap[static_cast<std::size_t>(child + 1)].Before(heap[static_cast<std::size_t>(child)]))
            ++child;
        const HeapEntry& c = heap[static_cast<std::size_t>(child)];
        if (!c.Before(e)) break;
        Place(pos, c);
        pos = child;
    }
    Place(pos, e);
}

}  // namespace tt
