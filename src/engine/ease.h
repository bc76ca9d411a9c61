// Ease: the named easing curves a tween can follow, so content can pick one by
// name ("OutQuad", "InOutElastic"...). The curves themselves come from
// tweeny's easing set; EaseEvaluate maps normalised time 0..1 to progress and
// pins both ends exactly (0 -> 0, 1 -> 1), so a tween always lands on its end
// value. Stateless; callable from any phase.
#pragma once
#include <cstdint>

#include "engine/reflector.h"

namespace tt {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween gets when nobody chooses one.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Progress along the curve at normalised time t. t <= 0 gives exactly 0 and
// t >= 1 exactly 1; in between Back and Elastic curves may leave 0..1.
float EaseEvaluate(Ease ease, float t);

TT_ENUM_NAMES(
    Ease, {static_cast<int>(Ease::Linear), "Linear"}, {static_cast<int>(Ease::InSine), "InSine"},
    {static_cast<int>(Ease::OutSine), "OutSine"}, {static_cast<int>(Ease::InOutSine), "InOutSine"},
    {static_cast<int>(Ease::InQuad), "InQuad"}, {static_cast<int>(Ease::OutQuad), "OutQuad"},
    {static_cast<int>(Ease::InOutQuad), "InOutQuad"}, {static_cast<int>(Ease::InCubic), "InCubic"},
    {static_cast<int>(Ease::OutCubic), "OutCubic"}, {static_cast<int>(Ease::InOutCubic), "InOutCubic"},
    {static_cast<int>(Ease::InQuart), "InQuart"}, {static_cast<int>(Ease::OutQuart), "OutQuart"},
    {static_cast<int>(Ease::InOutQuart), "InOutQuart"}, {static_cast<int>(Ease::InQuint), "InQuint"},
    {static_cast<int>(Ease::OutQuint), "OutQuint"}, {static_cast<int>(Ease::InOutQuint), "InOutQuint"},
    {static_cast<int>(Ease::InExpo), "InExpo"}, {static_cast<int>(Ease::OutExpo), "OutExpo"},
    {static_cast<int>(Ease::InOutExpo), "InOutExpo"}, {static_cast<int>(Ease::InCirc), "InCirc"},
    {static_cast<int>(Ease::OutCirc), "OutCirc"}, {static_cast<int>(Ease::InOutCirc), "InOutCirc"},
    {static_cast<int>(Ease::InElastic), "InElastic"}, {static_cast<int>(Ease::OutElastic), "OutElastic"},
    {static_cast<int>(Ease::InOutElastic), "InOutElastic"}, {static_cast<int>(Ease::InBack), "InBack"},
    {static_cast<int>(Ease::OutBack), "OutBack"}, {static_cast<int>(Ease::InOutBack), "InOutBack"},
    {static_cast<int>(Ease::InBounce), "InBounce"}, {static_cast<int>(Ease::OutBounce), "OutBounce"},
    {static_cast<int>(Ease::InOutBounce), "InOutBounce"});

}  // namespace tt
