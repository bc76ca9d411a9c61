// OffScreenIndicator: draws an arrow at the screen edge for every live
// OffScreenIndicatorTarget that the main camera does not see, pointing
// towards it. Arrows are copies of an authored template child, made when more
// targets exist than arrows and then reused. Sits on a full-screen rect inside
// the off-screen indicator panel; places arrows in LateUpdate.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class RectTransform;

class OffScreenIndicator : public Component {
public:
    TT_COMPONENT(OffScreenIndicator)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

    // Where the arrow for a screen point goes: false when the point is on screen
    // (no arrow); otherwise the edge point (window pixels) and the arrow's turn
    // in degrees counter-clockwise from pointing up.
    static bool EdgePlacement(Vec3 screenPoint, Vec2 screenSizePx, float marginPx, Vec2& edge,
                              float& degrees);

    int VisibleArrowCount() const;
    RectTransform* Arrow(int index) const;

private:
    RectTransform* ArrowAt(std::size_t index);

    Ref<RectTransform> arrowTemplate;
    float edgeMargin = 90.0f;  // canvas units between the arrow and the screen edge
    std::vector<Ref<RectTransform>> arrows;
};

}  // namespace tt
