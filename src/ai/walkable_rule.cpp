/*
 * Checks a scene's layout against its navigation grid and reports each misplaced spot as a content
 * problem. The first pass over the objects tests the places where characters appear, walk, sit,
 * wait or leave, and picks up the floor's CameraBounds on the way. The second pass needs those
 * bounds and tests that no walkable surface sticks out past the side or back walls.
 */
#include "ai/walkable_rule.h"

#include <fmt/format.h>

#include "ai/customer_spawn_point.h"
#include "ai/customer_spawner.h"
#include "ai/destroy_point.h"
#include "ai/reading_table.h"
#include "ai/spawn_manager.h"
#include "ai/staff_spawn_point.h"
#include "ai/waypoints_group.h"
#include "characters/camera_bounds.h"
#include "engine/game_object.h"
#include "engine/nav_surface.h"
#include "engine/nav_system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/container_slot.h"

namespace tt {

namespace {
void CheckWalkable(const std::string& file, const World& world, ContentReport& report) {
    // The rule asks the world's navigation grid, which builds on demand.
    WalkableRule::CheckScene(file, const_cast<World&>(world), report);
}
TT_REGISTER_SCENE_RULE(CheckWalkable);

// Parents are prepended up to the root, giving a path such as Floor/Desk/Chair that tells equally
// named objects apart.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}
}  // namespace

void WalkableRule::CheckScene(const std::string& file, World& world, ContentReport& report) {
    NavSystem& nav = world.Nav();
    if (!nav.HasGrid()) return;  // a floor without navigation walks nobody anywhere
    // Pending changes go into the grid before the first query, so the answers match the scene as
    // it stands.
    nav.SyncDirty();
    auto offSurface = [&](const GameObject* go, const Vec3& at, const char* what) {
        Vec3 near{0.0f};
        // A spot passes when walkable ground lies within the tolerance; the point found is not
        // used.
        if (nav.GetNearestWalkable(at, TOLERANCE_METERS, near)) return;
        report.problems.push_back(
            {file, "$",
             fmt::format("{} '{}' at ({:.2f}, {:.2f}, {:.2f}) lies outside the walkable area", what,
                         PathOf(go), at.x, at.y, at.z)});
    };
    const CameraBounds* floor = nullptr;
    for (GameObject* go : world.AllObjects()) {
        if (!go) continue;
        // The first CameraBounds in object order is kept for the second pass.
        if (!floor) floor = go->GetComponent<CameraBounds>();
        const Vec3 at = go->transform()->Position();
        if (auto* group = go->GetComponent<WaypointsGroup>())
            for (const Vec3& p : group->GetPositions(true)) offSurface(go, p, "waypoint of");
        // The component tests are independent, so one object can report several problems.
        if (go->GetComponent<CustomerSpawnPoint>()) offSurface(go, at, "customer spawn point");
        if (go->GetComponent<DestroyPoint>()) offSurface(go, at, "exit point");
        if (go->GetComponent<CustomerSpawner>()) offSurface(go, at, "reader spawner");
        // The readers' seats (a makeup desk's stool may stand in a locked tile's cut until it opens).
        if (auto* table = go->GetComponent<ReadingTable>(); table && !table->ServesStoreCustomers())
            if (const Transform* chair = table->ChairTransform())
                offSurface(go, chair->Position(), "seat of");
        if (go->GetComponent<StaffSpawnPoint>()) offSurface(go, at, "staff spawn point");
        if (go->GetComponent<SaleswomanSpawnPoint>()) offSurface(go, at, "player spawn point");
        // The slot's height is dropped to zero, so only its place on the floor plan is judged.
        if (go->GetComponent<WaitSlot>()) offSurface(go, Vec3(at.x, 0.0f, at.z), "wait slot");
    }
    // Without bounds there are no walls to compare with.
    if (!floor) return;
    const Vec2 lo = floor->Min(), hi = floor->Max();
    for (GameObject* go : world.AllObjects()) {
        const NavSurface* surface = go ? go->GetComponent<NavSurface>() : nullptr;
        if (!surface) continue;
        // Centre and half size are scaled by the object's world scale and kept axis-aligned. At x
        // 2 with scale 2, Center.x 0.5 and Size.x 4, the centre is 3 and the half size 4, so the
        // surface spans -1 to 7.
        const Vec3 c = go->transform()->Position() + surface->Center * go->transform()->LossyScale();
        const Vec3 half = 0.5f * surface->Size * go->transform()->LossyScale();
        constexpr float SLACK = 0.05f;
        // The bounds are a Vec2 whose y holds world z. The slack absorbs small overlaps: with hi.x
        // at 10, an edge at 10.04 passes and one at 10.06 is reported. The low z side is not
        // compared.
        if (c.x - half.x < lo.x - SLACK || c.x + half.x > hi.x + SLACK || c.z + half.z > hi.y + SLACK)
            report.problems.push_back(
                {file, "$",
                 fmt::format(
                     "the walkable surface on '{}' (x {:.2f} .. {:.2f}, z .. {:.2f}) reaches beyond the "
                     "floor's side or back walls (x {:.2f} .. {:.2f}, z .. {:.2f})",
                     PathOf(go), c.x - half.x, c.x + half.x, c.z + half.z, lo.x, hi.x, hi.y)});
    }
}

}  // namespace tt
