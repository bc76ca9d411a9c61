// PointToObjectArrow: the arrow that bobs above the tutorial step's target.
// One instance at the scene root, made from "3DUI/PointToObjectArrow" on
// first use and made again if a scene change destroyed it. Pointing waits
// its delay in a routine on the TutorialManager, so a stop issued before the
// delay ends is undone when it fires. Static operations, main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace tt {

class PointToObjectArrow : public Component {
public:
    TT_COMPONENT(PointToObjectArrow)
    static constexpr const char* ARROW_PATH = "3DUI/PointToObjectArrow";
    static constexpr float BOB_METERS = 1.0f;
    static constexpr float BOB_SECONDS = 1.0f;

    static void PointToObject(const Vec3& objectPos, float heightOffset, float delaySeconds);
    static void StopArrowMove();
    static PointToObjectArrow* Active() { return activeArrow.Get(); }

    void OnDestroy() override;

    Tween shake;

private:
    static PointToObjectArrow* Ensure();
    static void Show(const Vec3& objectPos, float heightOffset);

    static Ref<PointToObjectArrow> activeArrow;
};

}  // namespace tt
