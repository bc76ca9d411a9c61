/*
 * Gives the navigation grid a footprint that blocks cells at any height. Enabling registers the
 * component with the current world's Nav(), disabling removes it, and Footprint() works out the
 * shape from the present transform at each call.
 */
#include "engine/nav_cutter.h"

#include "engine/box_collider.h"
#include "engine/nav_system.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(NavCutter)

void NavCutter::Reflect(Reflector& r) {
    r.Field("Center", Center);
    r.Field("Size", Size);
    r.Field("Margin", Margin);
}

NavFootprint NavCutter::Footprint() const {
    CollisionShape box;
    const BoxCollider* collider = GetComponent<BoxCollider>();
    // One positive axis is enough for Size to win over the collider.
    bool ownSize = Size.x > 0.0f || Size.y > 0.0f || Size.z > 0.0f;
    if (!ownSize && collider)
        box = collider->WorldShape();
    else
        box = CollisionShape::BoxInFrame(Collider::FrameOf(transform()), Center, Size);
    NavFootprint f = NavFootprint::FromShape(box);
    // Skips the grid's height and layer tests, and leaves Margin as the only growth.
    f.ignoresHeight = true;
    f.usesAgentRadius = false;
    f.margin = std::max(Margin, 0.0f);
    return f;
}

void NavCutter::Refresh() {
    if (isActiveAndEnabled()) World::Current().Nav().RefreshCutter(this);
}

void NavCutter::OnEnable() {
    World::Current().Nav().AddCutter(this);
}
void NavCutter::OnDisable() {
    World::Current().Nav().RemoveCutter(this);
}

}  // namespace tt
