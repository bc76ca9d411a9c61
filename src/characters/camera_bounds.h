// CameraBounds: the rectangle of floor (x by z around Center, walls
// included) the play camera frames on this level. Authored once per level
// scene; while enabled it is the camera manager's current floor, so the
// camera never shows the void beyond it. Lives and dies with its level.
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

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 Min() const;
    Vec2 Max() const;
};

}  // namespace tt
