/*
 * Keeps one grid per registered surface and one shared list of obstacle sources, and answers path,
 * ray and walkability queries from the grid that best suits the query point. Changes to sources
 * only set flags; SyncDirty later samples the flagged ones, marks the old and new place of each
 * changed footprint, and restamps the cells there. Queries sync first only when a surface awaits
 * its build, so other changes stay invisible to them until SyncDirty runs.
 */
#include "engine/nav_system.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/nav_cutter.h"
#include "engine/nav_surface.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"

namespace tt {

NavSystem::NavSystem() {
    surfaces.reserve(4);
    sources.reserve(1024);
    dirty.reserve(256);
}

NavSystem::~NavSystem() = default;

void NavSystem::AddSurface(NavSurface* s) {
    for (auto& rec : surfaces)
        if (rec.surface == s) return;
    SurfaceRecord rec;
    rec.surface = s;
    rec.grid = std::make_unique<NavGrid>();
    surfaces.push_back(std::move(rec));
    pending = anyUnbuilt = true;
}

void NavSystem::RemoveSurface(NavSurface* s) {
    auto it = std::find_if(surfaces.begin(), surfaces.end(),
                           [s](const SurfaceRecord& r) { return r.surface == s; });
    if (it == surfaces.end()) return;
    surfaces.erase(it);
    // Raised here because a sync raises it only for grids still in the list.
    ++version;
}

void NavSystem::RebuildSurface(NavSurface* s) {
    for (auto& rec : surfaces)
        if (rec.surface == s) {
            rec.needsBuild = true;
            pending = anyUnbuilt = true;
        }
}

void NavSystem::AddCollider(Collider* c) {
    AddSource(c, false);
}
void NavSystem::RemoveCollider(Collider* c) {
    RemoveSource(c);
}

void NavSystem::AddCutter(NavCutter* c) {
    AddSource(c, true);
    // Furniture that appeared or grew under a cutter since it was read is picked up with it.
    resampleAll = true;
}

void NavSystem::RemoveCutter(NavCutter* c) {
    RemoveSource(c);
    resampleAll = true;
}

void NavSystem::RefreshCutter(NavCutter* c) {
    for (Source& s : sources)
        if (s.owner == c) s.needsSample = true;
    resampleAll = pending = true;
}

void NavSystem::RefreshObstacles() {
    resampleAll = pending = true;
}

void NavSystem::BodyChanged(Rigidbody* rb) {
    // Colliders on or below the body stop (or start) being obstacles.
    for (Source& s : sources) {
        if (s.isCutter) continue;
        if (s.owner->transform()->IsChildOf(rb->transform())) {
            s.needsSample = true;
            pending = true;
        }
    }
}

void NavSystem::AddSource(Component* owner, bool isCutter) {
    pending = true;
    // Adding an owner twice keeps one entry and just has it sampled again.
    for (Source& s : sources)
        if (s.owner == owner) {
            s.needsSample = true;
            return;
        }
    Source s;
    s.owner = owner;
    s.isCutter = isCutter;
    sources.push_back(s);
}

void NavSystem::RemoveSource(Component* owner) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].owner != owner) continue;
        // The footprint last stamped tells which cells to restamp; without this the removed
        // obstacle would stay in the grids. The last entry then fills the gap, so the order of
        // sources is not stable.
        MarkDirty(sources[i].applied);
        sources[i] = sources.back();
        sources.pop_back();
        pending = true;
        return;
    }
}

void NavSystem::MarkDirty(const NavFootprint& f) {
    if (f.kind == NavFootprint::Kind::None) return;
    // Each grid adds its own agent radius when it turns the box into cells.
    dirty.push_back({f.boundsMin - Vec2(f.margin), f.boundsMax + Vec2(f.margin)});
}

NavFootprint NavSystem::Sample(const Source& s) const {
    if (!s.owner->isActiveAndEnabled()) return {};
    if (s.isCutter) return static_cast<const NavCutter*>(s.owner)->Footprint();
    const auto* c = static_cast<const Collider*>(s.owner);
    // A collider on an object with a cutter yields nothing itself, leaving the cutter's footprint
    // to stand for that object.
    if (c->IsTrigger || c->attachedRigidbody() || c->GetComponent<NavCutter>()) return {};
    NavFootprint f = NavFootprint::FromShape(c->WorldShape());
    f.layer = c->gameObject()->layer();
    return f;
}

// Clearing also wipes other obstacles that overlap the rectangle, so each source that applies to
// the grid is stamped again, not just the changed one.
void NavSystem::Recompute(NavGrid& grid, const NavGrid::CellRect& rect) {
    grid.ClearRect(rect);
    for (const Source& s : sources)
        if (grid.Applies(s.applied)) grid.Stamp(s.applied, rect);
}

void NavSystem::SyncDirty() {
    if (!pending) return;
    pending = false;
    anyUnbuilt = false;
    for (auto& rec : surfaces)
        if (rec.needsBuild) {
            rec.grid->Configure(rec.surface->GridSettings());
            // Growing the search buffers here spares the first query on a larger grid the
            // allocation.
            pathfinder.Reserve(rec.grid->CellCount());
        }
    if (resampleAll) {
        resampleAll = false;
        for (Source& s : sources) s.needsSample = true;
    }
    for (Source& s : sources) {
        if (!s.needsSample) continue;
        s.needsSample = false;
        NavFootprint f = Sample(s);
        // An unchanged footprint leaves no dirty box, so resampling everything restamps only what
        // really moved.
        if (f == s.applied) continue;
        // Both places need restamping: an obstacle moved from x 0..1 to 4..5 must free the first
        // cells and block the second. This runs before the grids are recomputed, as they stamp the
        // applied footprints.
        MarkDirty(s.applied);
        MarkDirty(f);
        s.applied = f;
    }
    bool changed = false;
    for (auto& rec : surfaces) {
        NavGrid& grid = *rec.grid;
        if (rec.needsBuild) {
            rec.needsBuild = false;
            Recompute(grid, grid.All());
            grid.BumpVersion();
            changed = true;
            // The whole grid was just restamped, so the dirty boxes have nothing to add.
            continue;
        }
        // Stamps reach beyond the footprint by the agent radius, and one more cell is added around
        // that: radius 0.3 and cell size 0.25 grow the box by 0.55 on each side.
        const float grow = grid.settings().agentRadius + grid.CellSize();
        bool touched = false;
        for (const DirtyBox& d : dirty) {
            NavGrid::CellRect r = grid.RectOf(d.min - Vec2(grow), d.max + Vec2(grow));
            if (r.Empty()) continue;
            Recompute(grid, r);
            touched = true;
        }
        if (touched) {
            grid.BumpVersion();
            changed = true;
        }
    }
    // Cleared only after the loop, since every surface reads the same boxes.
    dirty.clear();
    if (changed) ++version;
}

void NavSystem::BuildPending() {
    if (anyUnbuilt) SyncDirty();
}

NavGrid* NavSystem::GridFor(const Vec3& p) {
    BuildPending();
    NavGrid* best = nullptr;
    float bestScore = 0.0f;
    for (auto& rec : surfaces) {
        NavGrid& g = *rec.grid;
        if (g.CellCount() == 0) continue;
        float dy = std::fabs(p.y - g.FloorY());
        // Any surface under the point beats every surface beside it.
        float score = g.ContainsXZ(p) ? dy : 1e6f + g.DistanceXZ(p) + dy;
        // On a tie the surface earlier in the list stays. A floor 3 below the point and under it
        // scores 3; one at the point's height but 2 to the side scores 1000002 and loses.
        if (!best || score < bestScore) {
            best = &g;
            bestScore = score;
        }
    }
    return best;
}

const NavGrid* NavSystem::GridAt(const Vec3& point) {
    return GridFor(point);
}

NavPathStatus NavSystem::FindPath(const Vec3& start, const Vec3& goal, std::vector<Vec3>& outPath) {
    // The start alone picks the grid, so a goal outside it is approached only as far as that grid
    // reaches.
    NavGrid* grid = GridFor(start);
    if (!grid) {
        outPath.clear();
        return NavPathStatus::Failed;
    }
    return pathfinder.FindPath(*grid, start, goal, outPath);
}

bool NavSystem::GetNearestWalkable(const Vec3& point, float maxDistance, Vec3& out) {
    const NavGrid* grid = GridFor(point);
    return grid && grid->Nearest(point, maxDistance, out);
}

Vec3 NavSystem::NearestWalkablePoint(const Vec3& point) {
    const NavGrid* grid = GridFor(point);
    if (!grid) return point;
    // Width plus depth exceeds the grid's diagonal (10 by 10 gives 20 against about 14.1), so with
    // the distance to the grid added no cell is out of range, and the point comes back unchanged
    // only when nothing is found.
    float anywhere =
        static_cast<float>(grid->Width() + grid->Depth()) * grid->CellSize() + grid->DistanceXZ(point) + 1.0f;
    Vec3 out{0.0f};
    return grid->Nearest(point, anywhere, out) ? out : point;
}

bool NavSystem::IsWalkable(const Vec3& point) {
    const NavGrid* grid = GridFor(point);
    return grid && grid->IsWalkable(point);
}

bool NavSystem::Raycast(const Vec3& from, const Vec3& to, Vec3& lastWalkable) {
    const NavGrid* grid = GridFor(from);
    if (!grid) {
        // With no grid the ray gets no farther than its start.
        lastWalkable = from;
        return true;
    }
    return grid->Raycast(from, to, lastWalkable);
}

}  // namespace tt
