// Image: a sprite of the procedural atlas drawn into its rect, optionally
// filled only partly (fill bars, radial timers). The renderer reads the
// sprite name, colour and fill; tweens set the fill amount and alpha. Lives
// on a UI object under a Canvas; set from any frame phase.
#pragma once
#include <string>
#include <string_view>

#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/ui/graphic.h"

namespace tt {

// None draws the whole sprite; the others reveal fillAmount of it:
// Horizontal from the left, Vertical from the bottom, Radial from the top.
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
TT_ENUM_NAMES(FillMethod, {0, "None"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Radial"});

class Image : public Graphic {
public:
    TT_COMPONENT(Image)
    Image() : Graphic(true) {}
    void Reflect(Reflector& r) override;

    const std::string& sprite() const { return spriteName; }
    void SetSprite(std::string_view name) {
        if (spriteName != name) spriteName = name;
    }
    float fillAmount() const { return fill; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod m) { method = m; }
    // Radial fills run clockwise unless cleared; Horizontal/Vertical fill from the far edge when set.
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool v) { clockwise = v; }
    bool fillReversed() const { return reversed; }
    void SetFillReversed(bool v) { reversed = v; }
    bool preserveAspect() const { return keepAspect; }
    void SetPreserveAspect(bool v) { keepAspect = v; }

private:
    std::string spriteName;
    float fill = 1.0f;
    FillMethod method = FillMethod::None;
    bool clockwise = true;
    bool reversed = false;
    bool keepAspect = false;
};

}  // namespace tt
