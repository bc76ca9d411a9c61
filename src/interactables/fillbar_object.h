// FillbarObject: the parts of the fill-bar canvas ("3DUI/FillBarCanvas") the
// FillBarController drives: the bar group, its fill image, the station icon
// and the earned-coin text with its timing. Lives on the canvas root, built
// once per character; fields are authored, read from any phase.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/ease.h"
#include "engine/reflector.h"

namespace tt {

class Image;
class Text;

class FillbarObject : public Component {
public:
    TT_COMPONENT(FillbarObject)
    void Reflect(Reflector& r) override;

    static constexpr float DEFAULT_COIN_TEXT_DURATION_SECONDS = 1.5f;
    static constexpr float DEFAULT_ACTIVE_TIME_SECONDS = 0.5f;

    // Shown while filling: the background with the fill and the icon.
    Ref<GameObject> Bar;
    Ref<Image> Fillbar;
    Ref<Image> Icon;
    Ref<Text> CoinText;
    // The earned-coin text fades out over CoinTextDuration after showing for ActiveTime.
    float CoinTextDuration = DEFAULT_COIN_TEXT_DURATION_SECONDS;
    float ActiveTime = DEFAULT_ACTIVE_TIME_SECONDS;
    Ease EaseType = Ease::InQuad;
};

}  // namespace tt
