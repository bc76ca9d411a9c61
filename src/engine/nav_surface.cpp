/*
 * Turns the authored fields and the object's transform into the settings a grid is configured
 * from, and passes enabling, disabling and rebuild requests on to the current world's NavSystem,
 * which reads those settings when it next syncs.
 */
#include "engine/nav_surface.h"

#include "engine/nav_system.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(NavSurface)

void NavSurface::Reflect(Reflector& r) {
    r.Field("Center", Center);
    r.Field("Size", Size);
    r.Field("CellSize", CellSize);
    r.Field("Height", Height);
    r.Field("StepHeight", StepHeight);
    r.Field("AgentRadius", AgentRadius);
    r.Field("ObstacleLayers", ObstacleLayers);
}

NavGrid::Settings NavSurface::GridSettings() const {
    Vec3 scale = glm::abs(transform()->LossyScale());
    Vec3 origin = transform()->Position() + Center * scale;
    // Absolute values keep the extent positive under a mirrored scale. Size 10 by 10 at scale 2
    // covers 20 by 20, reaching 10 each way from the origin.
    Vec2 size{std::fabs(Size.x) * scale.x, std::fabs(Size.z) * scale.z};
    NavGrid::Settings s;
    s.minXZ = Vec2(origin.x, origin.z) - size * 0.5f;
    s.sizeXZ = size;
    s.cellSize = CellSize > 0.0f ? CellSize : 0.25f;
    s.floorY = origin.y;
    s.height = Height;
    s.stepHeight = StepHeight;
    s.agentRadius = std::max(AgentRadius, 0.0f);
    s.obstacleLayers = ObstacleLayers;
    return s;
}

void NavSurface::Rebuild() {
    World::Current().Nav().RebuildSurface(this);
}
void NavSurface::OnEnable() {
    World::Current().Nav().AddSurface(this);
}
void NavSurface::OnDisable() {
    World::Current().Nav().RemoveSurface(this);
}

}  // namespace tt
