// MousePainter: paints where the pointer points. While the pointer is held
// (or only on the frame it goes down, with mouseSingleClick) it casts a ray
// from cam (the main camera when unset) up to RAY_DISTANCE, moves its own
// object to the hit point and paints there when the hit collider has a
// Paintable (on it or a parent). Reads the frame's pointer events in Update;
// lives on its object.
#pragma once
#include "engine/camera.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class MousePainter : public Component {
public:
    TT_COMPONENT(MousePainter)
    static constexpr float RAY_DISTANCE = 100.0f;

    Ref<Camera> cam;
    bool mouseSingleClick = false;
    Color paintColor{1.0f, 0.0f, 0.0f, 1.0f};
    float radius = 1.0f;
    float strength = 1.0f;
    float hardness = 1.0f;

    void Reflect(Reflector& r) override;
    void Update() override;
    void OnDisable() override;

    bool isPressed() const { return pressed; }

private:
    bool pressed = false;
    Vec2 pointerPx{0, 0};
};

}  // namespace tt
