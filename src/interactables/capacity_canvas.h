// CapacityCanvas: the small world canvas over a container - "MAX" when it is
// full (or the count of an endless source), the product icon, and a balloon
// that swells while the player is near. Lives on the container's canvas
// child; the container drives it from game-logic phases.
#pragma once
#include <string_view>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace tt {

class GameObject;
class Image;
class Text;

class CapacityCanvas : public Component {
public:
    TT_COMPONENT(CapacityCanvas)
    void Reflect(Reflector& r) override;
    void Awake() override;

    // ---- authored ----
    Ref<GameObject> capacityBalloon;
    float enlargeCanvasRatio = 0.1f;
    float enlargeCanvasTime = 0.1f;
    Ref<Text> capacityText;
    Color emptyContainerTextColor{0.9f, 0.25f, 0.2f, 1.0f};
    Ref<Image> icon;
    float enlargeIconRatio = 0.1f;
    float enlargeIconTime = 0.1f;
    Color emptyContainerIconColor{0.9f, 0.25f, 0.2f, 1.0f};
    float colorChangeTime = 1.0f;

    void ShowCapacityBalloonEnlargeEffect();
    void HideCapacityBalloonEnlargeEffect();
    void SetContainerIcon(std::string_view sprite);
    void ShowIcon(std::string_view sprite, bool playParticle);
    void IconEffect();
    void UpdateCapacityText(std::string_view text, bool isEmptyColor);
    void ShowText();
    void HideText();
    void StartEmptyContainerIconEffect();
    void StopEmptyContainerIconEffect();
    bool emptyIconEffectRunning() const { return iconTween.IsActive(); }

private:
    Tween iconTween;
    Vec3 iconDefaultScale{1.0f};
};

}  // namespace tt
