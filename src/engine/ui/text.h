// Text: a string drawn into its rect with the bundled font (balances, prices,
// floating warnings). The renderer reads the string, colour, size, alignment
// and weight, and re-lays out the glyphs only when version() changes. Texts
// do not take the pointer unless raycastTarget is set, so labels drifting over
// the screen never swallow the joystick. Set from any frame phase.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/ui/graphic.h"

namespace tt {

enum class TextAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};
TT_ENUM_NAMES(TextAlignment, {0, "TopLeft"}, {1, "Top"}, {2, "TopRight"}, {3, "Left"}, {4, "Center"},
              {5, "Right"}, {6, "BottomLeft"}, {7, "Bottom"}, {8, "BottomRight"});

class Text : public Graphic {
public:
    TT_COMPONENT(Text)
    Text() : Graphic(false) {}
    void Reflect(Reflector& r) override;

    const std::string& text() const { return content; }
    // Assigning the same string again is free and keeps the version.
    void SetText(std::string_view value);
    float fontSize() const { return size; }
    void SetFontSize(float canvasUnits);
    TextAlignment alignment() const { return align; }
    void SetAlignment(TextAlignment a);
    bool bold() const { return isBold; }
    void SetBold(bool b);
    // Shrink the font (never grow it) until the string fits the rect.
    bool autoSize() const { return shrinkToFit; }
    void SetAutoSize(bool v);
    // Bumped by every change that moves glyphs.
    std::uint32_t version() const { return changeCount; }

private:
    std::string content;
    float size = 48.0f;
    TextAlignment align = TextAlignment::Center;
    bool isBold = false;
    bool shrinkToFit = false;
    std::uint32_t changeCount = 0;
};

}  // namespace tt
