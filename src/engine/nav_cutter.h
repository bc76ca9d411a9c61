// NavCutter: while enabled, makes its footprint unwalkable whatever its
// height (locked floor tiles use one). The footprint is the BoxCollider on
// the same object when Size is left at zero, else a box of Size around Center
// in the object's space, grown by Margin; turned boxes carve their turned
// rectangle. Disabling it re-opens the cells (at the next fixed step).
// Colliders beside a cutter are not obstacles themselves. Owned by its
// GameObject; registered with NavSystem while enabled.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/nav_grid.h"

namespace tt {

class NavCutter : public Component {
public:
    TT_COMPONENT(NavCutter)
    // Authored.
    Vec3 Center{0.0f, 0.0f, 0.0f};
    Vec3 Size{0.0f, 0.0f, 0.0f};
    float Margin = 0.0f;

    NavFootprint Footprint() const;
    // Re-reads the footprint (and every obstacle) after the object moved or grew.
    void Refresh();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tt
