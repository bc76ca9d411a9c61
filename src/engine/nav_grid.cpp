/*
 * Turns obstacle and cutter shapes into blocked cells on a floor grid and answers position, line
 * and nearest-point queries against them. Configure sizes the grid with every cell open; after
 * that a writer clears a rectangle, stamps footprints and calls BumpVersion. That call moves the
 * shared version on, and each derived structure remembers the version it was built for: the bit
 * lines follow at once, regions and the jump table when asked for. Line of sight reads the bits
 * while they are current and otherwise falls back to the cell walk in Trace, which also serves
 * Raycast.
 */
#include "engine/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tt {

namespace {

// World z lands in the Vec2's y, so y of a 2D value here means z, as in sizeXZ.y.
Vec2 XZ(const Vec3& v) {
    return {v.x, v.z};
}

float SqDistancePointSegment2(const Vec2& p, const Vec2& a, const Vec2& b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of no length, as a sphere's footprint has, would divide by zero; t = 0 measures to
    // the point a instead.
    float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return glm::dot(d, d);
}

}  // namespace

NavFootprint NavFootprint::FromShape(const CollisionShape& s) {
    NavFootprint f;
    Aabb bounds = s.Bounds();
    f.minY = bounds.min.y;
    f.maxY = bounds.max.y;
    f.boundsMin = XZ(bounds.min);
    f.boundsMax = XZ(bounds.max);
    switch (s.kind) {
        case ShapeKind::Box: {
            f.kind = Kind::Rect;
            int up = -1;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(s.axes[i].y) > 0.999f) up = i;
            // The 0.999 limit on an axis's y still accepts a lean of about 2.5 degrees as upright.
            if (up >= 0) {
                // Upright (only turned about the vertical): the exact turned rectangle.
                int i = (up + 1) % 3, j = (up + 2) % 3;
                Vec2 u = XZ(s.axes[i]);
                float len = glm::length(u);
                // A slight lean shortens the projected axis, and Covers needs a unit axis for its
                // dot products to be distances, so it is normalised again.
                f.axisU = len > 1e-6f ? u / len : Vec2(1.0f, 0.0f);
                Vec2 v{-f.axisU.y, f.axisU.x};
                f.center = XZ(s.center);
                // The other horizontal box axis lies along the rectangle's second direction.
                f.half = {s.halfExtents[i], s.halfExtents[j]};
            } else {
                // Tilted boxes block their whole floor-plane bounds.
                f.center = (f.boundsMin + f.boundsMax) * 0.5f;
                f.axisU = {1.0f, 0.0f};
                f.half = (f.boundsMax - f.boundsMin) * 0.5f;
            }
            break;
        }
        case ShapeKind::Sphere:
            f.kind = Kind::Round;
            f.a = f.b = XZ(s.center);
            f.radius = s.radius;
            break;
        case ShapeKind::Capsule:
            f.kind = Kind::Round;
            f.a = XZ(s.p0);
            f.b = XZ(s.p1);
            f.radius = s.radius;
            break;
    }
    return f;
}

bool NavFootprint::Covers(const Vec2& p, float grow) const {
    switch (kind) {
        case Kind::None:
            return false;
        case Kind::Rect: {
            Vec2 d = p - center;
            Vec2 v{-axisU.y, axisU.x};
            // ex and ez are how far p lies beyond each half size, zero within it. Comparing their
            // combined length with grow rounds the grown corners: with half sizes 1 and grow 0.3,
            // the point (1.2, 1.2) is covered (0.08 <= 0.09) but (1.25, 1.25) is not (0.125).
            float ex = std::max(std::fabs(glm::dot(d, axisU)) - half.x, 0.0f);
            float ez = std::max(std::fabs(glm::dot(d, v)) - half.y, 0.0f);
            return ex * ex + ez * ez <= grow * grow;
        }
        case Kind::Round: {
            float r = radius + grow;
            return SqDistancePointSegment2(p, a, b) <= r * r;
        }
    }
    return false;
}

void NavGrid::Configure(const Settings& s) {
    config = s;
    config.cellSize = std::max(s.cellSize, 0.01f);
    config.sizeXZ = glm::max(s.sizeXZ, Vec2(0.0f));
    // Rounds up so that a partial cell at the far edge is kept, less a small allowance for
    // division error: a ratio of 4.4 gives 5 cells, while 20.00005 gives 20 and not 21.
    width = static_cast<int>(std::ceil(config.sizeXZ.x / config.cellSize - 1e-4f));
    depth = static_cast<int>(std::ceil(config.sizeXZ.y / config.cellSize - 1e-4f));
    width = std::max(width, 0);
    depth = std::max(depth, 0);
    const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    flags.assign(n, 0);
    regions.assign(n, -1);
    regionQueue.clear();
    // A flood fill queues a cell at most once, so this capacity is enough and the queue does not
    // grow later.
    regionQueue.reserve(n);
    // Version counting starts at 1, so 0 marks regions, jump table and bits as out of date. Until
    // BumpVersion fills the bits, LineOfSight takes the cell walk.
    regionsVersion = 0;
    jumpTableVersion = 0;
    rowWords = (width + 63) / 64;
    columnWords = (depth + 63) / 64;
    rowBits.assign(static_cast<std::size_t>(rowWords) * static_cast<std::size_t>(depth), 0);
    columnBits.assign(static_cast<std::size_t>(columnWords) * static_cast<std::size_t>(width), 0);
    bitsVersion = 0;
    ++version;
}

bool NavGrid::CellOf(const Vec3& p, int& x, int& z) const {
    float fx = (p.x - config.minXZ.x) / config.cellSize;
    float fz = (p.z - config.minXZ.y) / config.cellSize;
    // Clamp in float first: far-off points must not overflow the int conversion (nor may NaN reach it).
    if (std::isnan(fx) || std::isnan(fz)) fx = fz = -1.0f;
    // The range -1 to width keeps one value on either side that still fails InBounds, so clamping
    // does not make an outside point look inside.
    fx = std::clamp(fx, -1.0f, static_cast<float>(width));
    fz = std::clamp(fz, -1.0f, static_cast<float>(depth));
    int ix = static_cast<int>(std::floor(fx));
    int iz = static_cast<int>(std::floor(fz));
    bool inside = InBounds(ix, iz);
    // An empty grid yields cell 0, 0 here although no such cell exists; callers must look at the
    // result before indexing.
    x = std::clamp(ix, 0, std::max(width - 1, 0));
    z = std::clamp(iz, 0, std::max(depth - 1, 0));
    return inside;
}

Vec3 NavGrid::CellCenter(int x, int z) const {
    return {config.minXZ.x + (static_cast<float>(x) + 0.5f) * config.cellSize, config.floorY,
            config.minXZ.y + (static_cast<float>(z) + 0.5f) * config.cellSize};
}

bool NavGrid::ContainsXZ(const Vec3& p) const {
    // The far edges are excluded, as in CellOf, and follow from the cell counts, which can reach
    // past sizeXZ after rounding up.
    return p.x >= config.minXZ.x && p.z >= config.minXZ.y && p.x < config.minXZ.x + width * config.cellSize &&
           p.z < config.minXZ.y + depth * config.cellSize;
}

float NavGrid::DistanceXZ(const Vec3& p) const {
    float maxX = config.minXZ.x + width * config.cellSize;
    float maxZ = config.minXZ.y + depth * config.cellSize;
    // At most one of the two differences is positive, and the zero covers a point between the
    // edges.
    float dx = std::max({config.minXZ.x - p.x, 0.0f, p.x - maxX});
    float dz = std::max({config.minXZ.y - p.z, 0.0f, p.z - maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

bool NavGrid::IsWalkable(const Vec3& p) const {
    int x = 0, z = 0;
    return CellOf(p, x, z) && IsWalkableCell(x, z);
}

Vec3 NavGrid::ClosestPointInCell(int x, int z, const Vec3& p) const {
    // Kept a hair inside the cell so the point maps back to the same cell.
    const float cs = config.cellSize;
    const float inset = cs * 1e-3f;
    float x0 = config.minXZ.x + static_cast<float>(x) * cs;
    float z0 = config.minXZ.y + static_cast<float>(z) * cs;
    return {std::clamp(p.x, x0 + inset, x0 + cs - inset), config.floorY,
            std::clamp(p.z, z0 + inset, z0 + cs - inset)};
}

NavGrid::CellRect NavGrid::RectOf(const Vec2& lo, const Vec2& hi) const {
    const float cs = config.cellSize;
    auto first = [&](float v, float origin, int n) {
        // Cell k has its centre at k + 0.5, hence the half. With cells of 0.25 from origin 0, a
        // box from 0.3 to 0.9 gives ceil(0.7) = 1 and floor(3.1) = 3, the cells centred at 0.375
        // to 0.875.
        float f = std::ceil((v - origin) / cs - 0.5f);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(n)));
    };
    auto last = [&](float v, float origin, int n) {
        float f = std::floor((v - origin) / cs - 0.5f);
        // The limits differ from those of first so that a box wholly off the grid comes out empty:
        // 0 to -1 on the near side, n to n - 1 on the far side.
        return static_cast<int>(std::clamp(f, -1.0f, static_cast<float>(n - 1)));
    };
    return {first(lo.x, config.minXZ.x, width), first(lo.y, config.minXZ.y, depth),
            last(hi.x, config.minXZ.x, width), last(hi.y, config.minXZ.y, depth)};
}

void NavGrid::ClearRect(const CellRect& r) {
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) flags[static_cast<std::size_t>(Index(x, z))] = 0;
}

bool NavGrid::Applies(const NavFootprint& f) const {
    if (f.kind == NavFootprint::Kind::None) return false;
    // Cutters leave before the layer test, so obstacleLayers has no say over them.
    if (f.ignoresHeight) return true;
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined.
    if (f.layer < 0 || f.layer > 31 || ((static_cast<unsigned>(config.obstacleLayers) >> f.layer) & 1u) == 0)
        return false;
    // Both comparisons are strict: with the default settings and the floor at 0, an obstacle whose
    // top is exactly 0.2 does not block, nor does one that starts at 2.0.
    return f.maxY > config.floorY + config.stepHeight && f.minY < config.floorY + config.height;
}

void NavGrid::Stamp(const NavFootprint& f, const CellRect& clip) {
    const float grow = GrowthFor(f);
    // The grown bounds only narrow down the candidates; Covers decides for each cell centre.
    // Clipping may leave an empty range, and then the loops do nothing.
    CellRect r = RectOf(f.boundsMin - Vec2(grow), f.boundsMax + Vec2(grow));
    r.x0 = std::max(r.x0, clip.x0);
    r.z0 = std::max(r.z0, clip.z0);
    r.x1 = std::min(r.x1, clip.x1);
    r.z1 = std::min(r.z1, clip.z1);
    const std::uint8_t bit = f.ignoresHeight ? BLOCKED_BY_CUTTER : BLOCKED_BY_OBSTACLE;
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) {
            Vec3 c = CellCenter(x, z);
            // Bits are only added, so overlapping footprints can be stamped in any order, and
            // cells are freed by ClearRect alone. After a clear, every footprint touching the
            // rectangle has to be stamped again.
            if (f.Covers({c.x, c.z}, grow)) flags[static_cast<std::size_t>(Index(x, z))] |= bit;
        }
}

// Cell-by-cell walk along the segment (grid units). Where the line passes
// exactly through a cell corner both side cells must be free, as for a
// diagonal step of the path search.
bool NavGrid::Trace(const Vec3& a, const Vec3& b, float& tBlocked) const {
    const float cs = config.cellSize;
    const float ax = (a.x - config.minXZ.x) / cs, az = (a.z - config.minXZ.y) / cs;
    const float bx = (b.x - config.minXZ.x) / cs, bz = (b.z - config.minXZ.y) / cs;
    int x = 0, z = 0, ex = 0, ez = 0;
    if (!CellOf(a, x, z) || !IsWalkableCell(x, z)) {
        tBlocked = 0.0f;
        return false;
    }
    const float dx = bx - ax, dz = bz - az;
    // An end point off the grid: walk to where the line leaves it, and report the block there.
    float tEnd = 1.0f;
    // The start is inside and the end is not, so dx cannot be zero here. From 2 to 12 on a grid 10
    // wide, the line leaves at (10 - 2) / 10 = 0.8.
    if (bx < 0.0f || bx >= static_cast<float>(width)) tEnd = std::min(tEnd, ((dx > 0 ? width : 0) - ax) / dx);
    if (bz < 0.0f || bz >= static_cast<float>(depth)) tEnd = std::min(tEnd, ((dz > 0 ? depth : 0) - az) / dz);
    tEnd = std::clamp(tEnd, 0.0f, 1.0f);
    const bool endInside = tEnd >= 1.0f;
    {
        // Stops just short of the exit so that the end cell is the last one inside the grid.
        float te = endInside ? 1.0f : tEnd * (1.0f - 1e-6f);
        CellOf({a.x + (b.x - a.x) * te, 0.0f, a.z + (b.z - a.z) * te}, ex, ez);
    }
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sz = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    constexpr float INF = std::numeric_limits<float>::infinity();
    // tDelta is the share of the segment needed to cross one cell, tMax the share at which the
    // next boundary is met. From x = 0.25 with dx = 2 they are 0.5 and 0.375. Infinity keeps an
    // axis without movement from being chosen.
    const float tDeltaX = sx ? 1.0f / std::fabs(dx) : INF;
    const float tDeltaZ = sz ? 1.0f / std::fabs(dz) : INF;
    float tMaxX = sx > 0 ? (static_cast<float>(x + 1) - ax) * tDeltaX
                         : (sx < 0 ? (ax - static_cast<float>(x)) * tDeltaX : INF);
    float tMaxZ = sz > 0 ? (static_cast<float>(z + 1) - az) * tDeltaZ
                         : (sz < 0 ? (az - static_cast<float>(z)) * tDeltaZ : INF);
    // Counting the steps to the end cell, instead of comparing t with 1, ends the walk despite
    // rounding.
    int steps = std::abs(ex - x) + std::abs(ez - z);
    constexpr float CORNER_EPSILON = 1e-5f;
    while (steps > 0) {
        float t = 0.0f;
        bool moveX = tMaxX < tMaxZ - CORNER_EPSILON;
        bool moveZ = tMaxZ < tMaxX - CORNER_EPSILON;
        if (!moveX && !moveZ) {
            if (steps >= 2 && sx && sz) {
                t = std::min(tMaxX, tMaxZ);
                if (!IsWalkableCell(x + sx, z) || !IsWalkableCell(x, z + sz)) {
                    tBlocked = t;
                    return false;
                }
                x += sx;
                z += sz;
                tMaxX += tDeltaX;
                tMaxZ += tDeltaZ;
                // A diagonal move crosses two boundaries, so it uses up two of the counted steps.
                steps -= 2;
                if (!IsWalkableCell(x, z)) {
                    tBlocked = t;
                    return false;
                }
                continue;
            }
            // Rounding put the last step on a corner: take the axis that still differs.
            moveX = x != ex;
            moveZ = !moveX;
        }
        if (moveX) {
            x += sx;
            t = tMaxX;
            tMaxX += tDeltaX;
        } else {
            z += sz;
            t = tMaxZ;
            tMaxZ += tDeltaZ;
        }
        --steps;
        if (!IsWalkableCell(x, z)) {
            // Rounding can place the last crossing slightly past the end of the segment.
            tBlocked = std::min(t, 1.0f);
            return false;
        }
    }
    // Every cell up to the edge was free, so the grid's border itself is the block.
    if (!endInside) {
        tBlocked = tEnd;
        return false;
    }
    return true;
}

namespace {

// True when bits c0..c1 of a bit line are all set.
bool AllSet(const std::uint64_t* words, int c0, int c1) {
    const int w0 = c0 >> 6, w1 = c1 >> 6;
    for (int k = w0; k <= w1; ++k) {
        std::uint64_t mask = ~0ull;
        // The first and last words are masked to the run, both ends included. For bits 60 to 70,
        // word 0 is tested on bits 60 to 63 and word 1 on bits 0 to 6.
        if (k == w0) mask &= ~0ull << (c0 & 63);
        if (k == w1) mask &= ~0ull >> (63 - (c1 & 63));
        if ((words[k] & mask) != mask) return false;
    }
    return true;
}

}  // namespace

// Row by row (or column by column, across the shorter axis) the segment
// covers one run of cells, tested 64 at a time against the walkable bits.
// Each run is widened by a hair so a line through a cell corner also checks
// both cells beside it, as the cell walk does; the answer is never more
// permissive than that walk.
bool NavGrid::LineOfSight(const Vec3& a, const Vec3& b) const {
    const float cs = config.cellSize;
    const float ax = (a.x - config.minXZ.x) / cs, az = (a.z - config.minXZ.y) / cs;
    const float bx = (b.x - config.minXZ.x) / cs, bz = (b.z - config.minXZ.y) / cs;
    const float w = static_cast<float>(width), d = static_cast<float>(depth);
    if (bitsVersion != version ||
        !(ax >= 0.0f && az >= 0.0f && bx >= 0.0f && bz >= 0.0f && ax < w && bx < w && az < d && bz < d)) {
        // An end off the grid (or not a number), or cells changed since the bits: walk cell by cell.
        float t = 0.0f;
        return Trace(a, b, t);
    }
    // u: the axis stepped one line at a time; v: the axis of the runs.
    const bool rows = std::fabs(bx - ax) >= std::fabs(bz - az);
    float au = rows ? az : ax, av = rows ? ax : az;
    float bu = rows ? bz : bx, bv = rows ? bx : bz;
    // Visibility is the same from either end, so the ends may be swapped to let u count upwards.
    if (au > bu) {
        std::swap(au, bu);
        std::swap(av, bv);
    }
    const float du = bu - au, dv = bv - av;
    const float slope = du > 0.0f ? dv / du : 0.0f;
    // At least the walk's own corner tolerance, which scales with the segment's length.
    const float eps = 1e-4f + 1e-5f * (du + std::fabs(dv));
    const float vMin = std::min(av, bv), vMax = std::max(av, bv);
    const int lastV = (rows ? width : depth) - 1;
    const int u0 = static_cast<int>(au), u1 = static_cast<int>(bu);
    float vIn = av;
    for (int u = u0; u <= u1; ++u) {
        // From (0.5, 0.5) to (6.5, 2.5) in cells the slope is 3, and the rows cover 0.5 to 2, 2 to
        // 5 and 5 to 6.5. Widened, they test cells 0 to 2, 1 to 5 and 4 to 6. The last line takes
        // bv itself, so it does not run past the end point.
        const float vOut = u == u1 ? bv : av + slope * (static_cast<float>(u + 1) - au);
        const float lo = std::min(vIn, vOut), hi = std::max(vIn, vOut);
        vIn = vOut;
        // Limiting the widened run to the segment's own extent keeps cells beyond either end from
        // blocking the view, and the index from going negative.
        const int c0 = static_cast<int>(std::max(lo - eps, vMin));
        const int c1 = std::min(static_cast<int>(std::min(hi + eps, vMax)), lastV);
        if (!AllSet(rows ? RowBits(u) : ColumnBits(u), c0, c1)) return false;
    }
    return true;
}

bool NavGrid::Raycast(const Vec3& a, const Vec3& b, Vec3& lastWalkable) const {
    float t = 0.0f;
    if (Trace(a, b, t)) {
        lastWalkable = {b.x, config.floorY, b.z};
        return false;
    }
    // Step back a little from the boundary so the point is on the walkable side.
    float len = glm::length(Vec2(b.x - a.x, b.z - a.z));
    // t is a share of the segment, so the step back of a thousandth of a cell is divided by the
    // length. A blocked start has t = 0 and returns a's own x and z.
    float back = len > 1e-6f ? (config.cellSize * 1e-3f) / len : 0.0f;
    float tt = std::max(0.0f, t - back);
    lastWalkable = {a.x + (b.x - a.x) * tt, config.floorY, a.z + (b.z - a.z) * tt};
    return true;
}

bool NavGrid::Nearest(const Vec3& p, float maxDistance, Vec3& out) const {
    int x = 0, z = 0;
    if (CellOf(p, x, z) && IsWalkableCell(x, z)) {
        // A point over a walkable cell keeps its exact x and z; only its height is set to the
        // floor.
        out = {p.x, config.floorY, p.z};
        return true;
    }
    Vec3 q{0.0f};
    int i = NearestCellWhere(
        p, maxDistance, [this](int idx) { return IsWalkableIndex(idx); }, &q);
    if (i < 0) return false;
    out = q;
    return true;
}

void NavGrid::EnsureRegions() {
    if (regionsVersion == version) return;
    regionsVersion = version;
    std::fill(regions.begin(), regions.end(), -1);
    int next = 0;
    const int n = CellCount();
    // Four-way flood fill: with corner cutting forbidden, diagonal steps connect nothing more.
    for (int seed = 0; seed < n; ++seed) {
        // Blocked cells keep -1, and a cell that already has a number belongs to an earlier area.
        if (!IsWalkableIndex(seed) || regions[static_cast<std::size_t>(seed)] >= 0) continue;
        regionQueue.clear();
        regionQueue.push_back(seed);
        regions[static_cast<std::size_t>(seed)] = next;
        for (std::size_t head = 0; head < regionQueue.size(); ++head) {
            int c = regionQueue[head];
            int cx = c % width, cz = c / width;
            const int nx[4] = {cx + 1, cx - 1, cx, cx};
            const int nz[4] = {cz, cz, cz + 1, cz - 1};
            for (int k = 0; k < 4; ++k) {
                // IsWalkableCell also checks the bounds, so a neighbour past the row's end cannot
                // wrap into the next row through Index.
                if (!IsWalkableCell(nx[k], nz[k])) continue;
                int m = Index(nx[k], nz[k]);
                if (regions[static_cast<std::size_t>(m)] >= 0) continue;
                // Numbering a cell when it is queued, not when it is taken out, keeps it from
                // being queued twice.
                regions[static_cast<std::size_t>(m)] = next;
                regionQueue.push_back(m);
            }
        }
        ++next;
    }
}

void NavGrid::BumpVersion() {
    // Must follow each batch of ClearRect and Stamp calls, which leave the version alone;
    // otherwise line of sight, regions and the jump table would go on answering for the old cells.
    ++version;
    // Line of sight reads the bits from any phase, so they follow every change at once.
    bitsVersion = version;
    std::fill(rowBits.begin(), rowBits.end(), 0);
    std::fill(columnBits.begin(), columnBits.end(), 0);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            if (!IsWalkableIndex(Index(x, z))) continue;
            // The 64-bit constant matters, as x % 64 reaches 63. Column 70 is bit 6 of the row's
            // word 1.
            rowBits[static_cast<std::size_t>(z * rowWords + x / 64)] |= 1ull << (x % 64);
            columnBits[static_cast<std::size_t>(x * columnWords + z / 64)] |= 1ull << (z % 64);
        }
}

void NavGrid::EnsureJumpTable() {
    // Several changes between two requests cost a single build.
    if (jumpTableVersion == version) return;
    jumpTableVersion = version;
    jumpTable.Build(*this);
}

}  // namespace tt
