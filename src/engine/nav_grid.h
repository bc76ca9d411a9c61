// NavGrid: the walkable cells of one NavSurface, an axis-aligned grid on the
// floor plane (cell 0.25 m by default). A cell is walkable when it lies on
// the surface and no obstacle footprint (grown by the agent radius) or
// cutter footprint covers its centre. NavSystem owns one grid per enabled
// surface and is the only writer (in SyncDirty, at the start of a fixed
// step); the read queries (line of sight, nearest walkable point, ray walk)
// are safe from any phase. Points outside the grid are not walkable.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/collision_shape.h"
#include "engine/math.h"
#include "engine/nav_jump_table.h"

namespace tt {

// What an obstacle or cutter covers on the floor, in world x/z.
struct NavFootprint {
    enum class Kind : std::uint8_t { None, Rect, Round };
    Kind kind = Kind::None;
    // Rect: centre, unit axis along the first half size, half sizes.
    Vec2 center{0.0f};
    Vec2 axisU{1.0f, 0.0f};
    Vec2 half{0.0f};
    // Round: a segment (a point for spheres) and a radius.
    Vec2 a{0.0f};
    Vec2 b{0.0f};
    float radius = 0.0f;
    // Height span; cutters carve whatever their height.
    float minY = 0.0f;
    float maxY = 0.0f;
    bool ignoresHeight = false;
    // Obstacles keep walkers an agent radius away; cutters carve exactly (plus their own margin).
    bool usesAgentRadius = true;
    float margin = 0.0f;
    int layer = 0;
    // x/z bounds before any growth.
    Vec2 boundsMin{0.0f};
    Vec2 boundsMax{0.0f};

    // Footprint of a world shape, projected onto the floor.
    static NavFootprint FromShape(const CollisionShape& shape);
    bool Covers(const Vec2& p, float grow) const;
    bool operator==(const NavFootprint&) const = default;
};

class NavGrid {
public:
    static constexpr std::uint8_t BLOCKED_BY_OBSTACLE = 1;
    static constexpr std::uint8_t BLOCKED_BY_CUTTER = 2;

    struct Settings {
        Vec2 minXZ{0.0f};
        Vec2 sizeXZ{0.0f};
        float cellSize = 0.25f;
        float floorY = 0.0f;
        float height = 2.0f;      // obstacles above floorY + height do not block
        float stepHeight = 0.2f;  // nor do those that end below floorY + stepHeight
        float agentRadius = 0.3f;
        int obstacleLayers = -1;
    };
    // Inclusive cell ranges.
    struct CellRect {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool Empty() const { return x1 < x0 || z1 < z0; }
    };

    void Configure(const Settings& s);
    const Settings& settings() const { return config; }

    int Width() const { return width; }
    int Depth() const { return depth; }
    int CellCount() const { return width * depth; }
    float CellSize() const { return config.cellSize; }
    float FloorY() const { return config.floorY; }

    bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < width && z < depth; }
    int Index(int x, int z) const { return z * width + x; }
    bool IsWalkableCell(int x, int z) const {
        return InBounds(x, z) && flags[static_cast<std::size_t>(Index(x, z))] == 0;
    }
    bool IsWalkableIndex(int i) const { return flags[static_cast<std::size_t>(i)] == 0; }
    std::uint8_t Flags(int x, int z) const { return flags[static_cast<std::size_t>(Index(x, z))]; }
    // The cell under p; false (with the nearest cell's coordinates) when p is off the grid.
    bool CellOf(const Vec3& p, int& x, int& z) const;
    Vec3 CellCenter(int x, int z) const;
    Vec3 CellCenter(int index) const { return CellCenter(index % width, index / width); }
    bool ContainsXZ(const Vec3& p) const;
    // Horizontal distance from p to the grid's rectangle (0 inside).
    float DistanceXZ(const Vec3& p) const;
    bool IsWalkable(const Vec3& p) const;

    // Cells whose centres lie inside the x/z box, clipped to the grid.
    CellRect RectOf(const Vec2& minXZ, const Vec2& maxXZ) const;
    CellRect All() const { return {0, 0, width - 1, depth - 1}; }

    // Writing (NavSystem): clear a rectangle, then stamp every footprint that touches it.
    void ClearRect(const CellRect& r);
    bool Applies(const NavFootprint& f) const;
    float GrowthFor(const NavFootprint& f) const {
        return (f.usesAgentRadius ? config.agentRadius : 0.0f) + f.margin;
    }
    void Stamp(const NavFootprint& f, const CellRect& clip);
    std::uint32_t Version() const { return version; }
    // After a change of cells: the next version, with the walkable bits brought up to date.
    void BumpVersion();

    // True when the straight line a-b crosses only walkable cells (never squeezing between diagonal blocks).
    bool LineOfSight(const Vec3& a, const Vec3& b) const;
    // Walks from a towards b; true when blocked, with the last walkable point before the block.
    bool Raycast(const Vec3& a, const Vec3& b, Vec3& lastWalkable) const;
    // The walkable point nearest to p (p itself when its cell is walkable) within maxDistance.
    bool Nearest(const Vec3& p, float maxDistance, Vec3& out) const;
    // Nearest cell (by distance from p to the cell square) that satisfies pred; -1 when none within
    // maxDistance.
    template <class Pred>
    int NearestCellWhere(const Vec3& p, float maxDistance, Pred pred, Vec3* closestPoint) const;

    // Connected walkable areas (recomputed after a change when asked for).
    void EnsureRegions();
    int RegionOf(int index) const { return regions[static_cast<std::size_t>(index)]; }

    // How far the path search may run from each cell in each direction. Rebuilt after a change when
    // asked for.
    void EnsureJumpTable();
    const NavJumpTable& JumpTable() const { return jumpTable; }

    // Walkable cells as bits (1 = walkable), row by row and column by column, so line of sight
    // tests 64 cells at a time. Current from BumpVersion on.
    int RowWords() const { return rowWords; }
    int ColumnWords() const { return columnWords; }
    // Null outside the grid.
    const std::uint64_t* RowBits(int z) const {
        return z >= 0 && z < depth
                   ? rowBits.data() + static_cast<std::size_t>(z) * static_cast<std::size_t>(rowWords)
                   : nullptr;
    }
    const std::uint64_t* ColumnBits(int x) const {
        return x >= 0 && x < width
                   ? columnBits.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(columnWords)
                   : nullptr;
    }

private:
    bool Trace(const Vec3& a, const Vec3& b, float& tBlocked) const;
    Vec3 ClosestPointInCell(int x, int z, const Vec3& p) const;

    Settings config;
    int width = 0;
    int depth = 0;
    std::uint32_t version = 1;
    std::vector<std::uint8_t> flags;
    std::vector<std::int32_t> regions;
    std::vector<std::int32_t> regionQueue;
    std::uint32_t regionsVersion = 0;
    NavJumpTable jumpTable;
    std::uint32_t jumpTableVersion = 0;
    std::vector<std::uint64_t> rowBits;
    std::vector<std::uint64_t> columnBits;
    int rowWords = 0;
    int columnWords = 0;
    std::uint32_t bitsVersion = 0;
};

template <class Pred>
int NavGrid::NearestCellWhere(const Vec3& p, float maxDistance, Pred pred, Vec3* closestPoint) const {
    if (width <= 0 || depth <= 0) return -1;
    int cx = 0, cz = 0;
    CellOf(p, cx, cz);
    // Off the grid the search starts at the nearest edge cell; the ring bound below allows for that.
    const float offset = DistanceXZ(p);
    const float cs = config.cellSize;
    const float ringLimit =
        std::min(std::ceil((maxDistance + offset) / cs) + 1.0f, static_cast<float>(std::max(width, depth)));
    const int maxRing = static_cast<int>(ringLimit);
    float best = maxDistance;
    int bestIndex = -1;
    Vec3 bestPoint{0.0f};
    auto consider = [&](int x, int z) {
        if (!InBounds(x, z)) return;
        int i = Index(x, z);
        if (!pred(i)) return;
        Vec3 q = ClosestPointInCell(x, z, p);
        float d = glm::length(Vec2(q.x - p.x, q.z - p.z));
        if (d < best || (bestIndex < 0 && d <= best)) {
            best = d;
            bestIndex = i;
            bestPoint = q;
        }
    };
    for (int r = 0; r <= maxRing; ++r) {
        // Every cell of ring r is at least (r - 1) cells from p's own cell.
        if (bestIndex >= 0 && static_cast<float>(r - 1) * cs - offset > best) break;
        if (r == 0) {
            consider(cx, cz);
            continue;
        }
        // Only the part of the ring inside the grid: a point near an edge or a
        // corner would otherwise walk long stretches of cells that do not exist.
        const int x0 = std::max(cx - r, 0), x1 = std::min(cx + r, width - 1);
        const int z0 = std::max(cz - r + 1, 0), z1 = std::min(cz + r - 1, depth - 1);
        const bool top = cz - r >= 0, bottom = cz + r < depth, left = cx - r >= 0, right = cx + r < width;
        if (!top && !bottom && !left && !right) break;  // this ring and every later one lie outside
        for (int x = x0; x <= x1; ++x) {
            if (top) consider(x, cz - r);
            if (bottom) consider(x, cz + r);
        }
        for (int z = z0; z <= z1; ++z) {
            if (left) consider(cx - r, z);
            if (right) consider(cx + r, z);
        }
    }
    if (bestIndex >= 0 && closestPoint) *closestPoint = bestPoint;
    return bestIndex;
}

}  // namespace tt
