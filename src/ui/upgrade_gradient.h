// UpgradeGradient: the shine that sweeps once across an upgrade button after
// a purchase (left edge to past the right edge in upgradeGradientPeriod s,
// shorter by the time scale during a tutorial step) and then switches itself
// off. Component on the shine image inside the button, which clips it; rows
// switch it on with SetState(true) after a purchase; main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace tt {

class GameObject;
class RectTransform;

class UpgradeGradient : public Component {
public:
    TT_COMPONENT(UpgradeGradient)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetState(bool active);
    // A shine object with an UpgradeGradient sweeps once; a bare one just shows.
    static void Switch(GameObject* shine, bool on);
    void PlayEffect();
    void StopEffect();
    bool IsEffectPlaying() const { return isEffectPlaying; }
    float TargetX() const { return gradiendTargetPos; }
    float StartX() const { return gradientStartPos.x; }

    // ---- authored ----
    Ref<RectTransform> upgradeButtonTr;
    float upgradeGradientPeriod = 1.7f;

private:
    void Measure();

    Ref<RectTransform> rectTransform;
    Vec2 gradientStartPos{0.0f};
    Tween upgradeGradientTween;
    bool isEffectPlaying = false;
    bool measured = false;
    float gradiendTargetPos = 0.0f;
};

}  // namespace tt
