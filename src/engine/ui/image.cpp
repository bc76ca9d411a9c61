/*
 * Reflects an image's sprite and fill settings and keeps the fill amount within 0 to 1.
 */
#include "engine/ui/image.h"

#include "engine/math.h"

namespace tt {

TT_REGISTER_COMPONENT(Image)

void Image::Reflect(Reflector& r) {
    r.Field("Sprite", spriteName);
    ReflectGraphic(r);
    r.Field("FillAmount", fill);
    r.Field("FillMethod", method);
    r.Field("FillClockwise", clockwise);
    r.Field("FillReversed", reversed);
    r.Field("PreserveAspect", keepAspect);
    // Reading writes the field directly, bypassing SetFillAmount, so a stored 1.5 is brought to 1
    // here.
    if (r.IsReading()) fill = math::Clamp01(fill);
}

void Image::SetFillAmount(float amount) {
    fill = math::Clamp01(amount);
}

}  // namespace tt
