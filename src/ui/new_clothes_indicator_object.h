// NewClothesIndicatorObject: the world-space hint that stands on the floor
// while the third sewing machine ("8D_atelier_sewing") is not bought, popping
// in and out with a scale tween. Placed in a level; the live hint registers
// itself when enabled and forgets itself when destroyed, so the static check
// (called when a sewing machine is bought) does nothing while no hint lives.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace tt {

class NewClothesIndicatorObject : public Component {
public:
    TT_COMPONENT(NewClothesIndicatorObject)
    static constexpr const char* ThirdManufacturerId = "8D_atelier_sewing";
    static constexpr float CHECK_DELAY_SECONDS = 0.5f;
    static constexpr float POP_SECONDS = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void CheckObjectState();
    static NewClothesIndicatorObject* IndicatorObject() { return indicatorObject.Get(); }
    bool IsShown() const { return shown; }

private:
    void ShowHint();
    void HideHint();
    static Routine CheckLater(Ref<NewClothesIndicatorObject> self);

    static Ref<NewClothesIndicatorObject> indicatorObject;
    Vec3 defaultScale{1.0f};
    Tween tween;
    Coroutine checkRoutine;
    bool shown = true;
};

}  // namespace tt
