// NavSurface: marks a walkable floor area for the navigation grid: a
// rectangle of Size (x by z) around Center, on the floor plane at the
// object's height (the transform's position and scale apply, its rotation
// does not: grids are axis-aligned). Obstacles whose height overlaps
// [StepHeight, Height] above the floor block the cells they cover, grown by
// AgentRadius. One per level scene, placed on the floor object; registered
// with NavSystem while enabled. Changing a field at run time needs Rebuild().
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/nav_grid.h"

namespace tt {

class NavSurface : public Component {
public:
    TT_COMPONENT(NavSurface)
    // Authored.
    Vec3 Center{0.0f, 0.0f, 0.0f};
    Vec3 Size{10.0f, 0.0f, 10.0f};
    float CellSize = 0.25f;
    float Height = 2.0f;
    float StepHeight = 0.2f;
    float AgentRadius = 0.3f;
    int ObstacleLayers = -1;

    NavGrid::Settings GridSettings() const;
    // Rebuilds the whole grid at the next SyncDirty.
    void Rebuild();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tt
