// NavSystem: the walkable grids of the current World and the path queries on
// them. Owned by the World. Each enabled NavSurface gets a NavGrid; obstacles
// and cutters register as they are enabled, and their changes are applied in
// SyncDirty (the loop calls it at the start of every fixed step), recomputing
// only the cells under a changed footprint. Queries are allocation-free after
// warm-up and may be called from any phase.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/nav_crowd.h"
#include "engine/nav_grid.h"
#include "engine/nav_pathfinder.h"

namespace tt {

class Collider;
class Component;
class NavCutter;
class NavSurface;
class PathFollower;
class Rigidbody;

// What blocks: enabled solid (non-trigger) colliders with no Rigidbody on their
// object or above it and no NavCutter beside them, on a layer of the surface's
// ObstacleLayers, whose height meets the surface's walking band; and enabled
// NavCutters. Obstacles are read when they are enabled; one that moves or
// grows afterwards is re-read when any cutter toggles or refreshes, or on
// RefreshObstacles(). A surface that was never built is built by the first
// query that needs it.
class NavSystem {
public:
    NavSystem();
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    void SyncDirty();

    // Path from start to goal (first point: start on the floor). Partial when the goal is blocked
    // or cut off; the path then ends at the reachable point nearest to it.
    NavPathStatus FindPath(const Vec3& start, const Vec3& goal, std::vector<Vec3>& outPath);
    // Nearest walkable point within maxDistance (the point itself, on the floor, when it is walkable).
    bool GetNearestWalkable(const Vec3& point, float maxDistance, Vec3& out);
    // Nearest walkable point at any distance, or the point unchanged when there is no walkable cell.
    Vec3 NearestWalkablePoint(const Vec3& point);
    bool IsWalkable(const Vec3& point);
    // Walks the grid from one point towards another; true when something blocks the way, with the
    // last walkable point before it.
    bool Raycast(const Vec3& from, const Vec3& to, Vec3& lastWalkable);

    // The grid for a point: the surface under it nearest in height, else the nearest surface.
    const NavGrid* GridAt(const Vec3& point);
    bool HasGrid() const { return !surfaces.empty(); }
    // Re-reads every obstacle and cutter at the next SyncDirty.
    void RefreshObstacles();
    // Changes whenever any grid's cells change.
    std::uint32_t Version() const { return version; }
    NavCrowd& Crowd() { return crowd; }
    const NavPathfinder& Pathfinder() const { return pathfinder; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class NavSurface;
    friend class NavCutter;
    friend class PathFollower;

    struct SurfaceRecord {
        NavSurface* surface = nullptr;
        std::unique_ptr<NavGrid> grid;
        bool needsBuild = true;
    };
    struct Source {
        Component* owner = nullptr;
        bool isCutter = false;
        bool needsSample = true;
        NavFootprint applied;  // what the grids hold for it now
    };
    struct DirtyBox {
        Vec2 min;
        Vec2 max;
    };

    void AddSurface(NavSurface* s);
    void RemoveSurface(NavSurface* s);
    void RebuildSurface(NavSurface* s);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddCutter(NavCutter* c);
    void RemoveCutter(NavCutter* c);
    void RefreshCutter(NavCutter* c);
    void BodyChanged(Rigidbody* rb);

    void AddSource(Component* owner, bool isCutter);
    void RemoveSource(Component* owner);
    void MarkDirty(const NavFootprint& f);
    NavFootprint Sample(const Source& s) const;
    void Recompute(NavGrid& grid, const NavGrid::CellRect& rect);
    void BuildPending();
    NavGrid* GridFor(const Vec3& point);

    std::vector<SurfaceRecord> surfaces;
    std::vector<Source> sources;
    std::vector<DirtyBox> dirty;
    NavPathfinder pathfinder;
    NavCrowd crowd;
    std::uint32_t version = 1;
    bool pending = false;
    bool resampleAll = false;
    bool anyUnbuilt = false;
};

}  // namespace tt
