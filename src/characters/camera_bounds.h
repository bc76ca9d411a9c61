// CameraBounds: the rectangle of floor (x by z around Center, walls
// included) the play camera frames on this level, and the height of its
// walls' top. Authored once per level scene; while enabled it is the camera
// manager's current floor (the camera never shows the void beyond it) and
// its back edge at WallTop is the floor's flight ceiling. Lives and dies
// with its level.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"

namespace tt {

class CameraBounds : public Component {
public:
    TT_COMPONENT(CameraBounds)
    Vec3 Center{0.0f, 0.0f, 0.0f};
    Vec3 Size{10.0f, 0.0f, 10.0f};
    // Height of the walls' top edge (Level/Wall's trim) above the floor.
    float WallTop = 1.26f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 Min() const;
    Vec2 Max() const;
};

}  // namespace tt
