// CharacterRoutingArrow: the arrow that rides on the player during the
// tutorial and turns towards the step's target; its first child is the
// visible arrow, which nudges forward and back and can hide once she stands
// near the target. One instance, made from "3DUI/CharacterRoutingArrow" on
// first use under the player's carry controller and made again if a scene
// change destroyed it. Static operations, main thread; Update turns it.
#pragma once
#include "core/optional.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace tt {

class CharacterRoutingArrow : public Component {
public:
    TT_COMPONENT(CharacterRoutingArrow)
    static constexpr const char* ARROW_PATH = "3DUI/CharacterRoutingArrow";
    static constexpr float HIDE_DISTANCE_METERS = 1.0f;
    static constexpr float NUDGE_METERS = 0.5f;
    static constexpr float NUDGE_SECONDS = 0.5f;

    static void PointToObject(const Vec3& objectPos, bool hideTargetReached);
    static void StopArrowMove();

    // The live instance (null before the first use or after its scene went).
    static CharacterRoutingArrow* Active() { return activeArrow.Get(); }
    static GameObject* ArrowObject() { return arrowObject.Get(); }

    void Update() override;
    void OnDestroy() override;

    Tween shake;
    Vec3 targetObjectPos{0.0f};
    bool isPointingToObject = false;
    bool hideTargetReached = false;
    bool isAnimPlaying = false;

private:
    static CharacterRoutingArrow* Ensure();
    void ShowArrow();
    void HideArrow();

    static Ref<CharacterRoutingArrow> activeArrow;
    static Ref<GameObject> arrowObject;
    static Optional<Vec3> _arrowObjectDefaultPos;
};

}  // namespace tt
