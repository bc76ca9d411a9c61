// TextLayout: places the glyphs of a UTF-8 string inside a rect: greedy word
// wrapping at the rect's width (explicit newlines always break, a word wider
// than the rect breaks between letters), the nine alignments, and the
// shrink-to-fit of auto-sized texts. Owned by the UI pass and reused for
// every Text each frame: after warm-up a layout allocates nothing.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"
#include "render/font_face.h"

namespace tt::render {

struct PlacedGlyph {
    const render::Glyph* Face = nullptr;
    Vec2 Pen{0, 0};  // on the baseline, in the rect's units
};

struct TextLayoutSettings {
    // Auto-size shrinks a text to no less than this share of its size: world
    // labels are sized in metres, screen texts in pixels.
    static constexpr float MIN_AUTO_SIZE_SHARE = 0.25f;

    float FontSize = 48.0f;  // rect units per em
    TextAlignment Alignment = TextAlignment::Center;
    bool Wrap = true;
    bool AutoSize = false;
    float MinFontSize = 1.0f;  // auto-size never shrinks below this

    // What the UI pass lays a Text component out with.
    static TextLayoutSettings For(const Text& text);
};

struct TextLayoutResult {
    float FontSize = 0;  // the size used (smaller than asked when auto-sized)
    int Lines = 0;
    Vec2 Size{0, 0};  // extent of the laid-out block
    bool Fits = true;
};

class TextLayout {
public:
    static constexpr int AUTO_SIZE_STEPS = 10;

    const TextLayoutResult& Layout(const FontFace& font, std::string_view utf8, const Rect& rect,
                                   const TextLayoutSettings& settings);
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    const TextLayoutResult& Result() const { return result; }

    // Appends the code points of a UTF-8 string; malformed bytes become U+FFFD.
    static void DecodeUtf8(std::string_view utf8, std::vector<std::uint32_t>& out);

private:
    struct Line {
        std::uint32_t first = 0;
        std::uint32_t end = 0;  // one past the last code point drawn (trailing spaces dropped)
        float widthEm = 0;
    };
    // Breaks the decoded text into lines for a width in em; false when a word had to be split.
    bool BreakLines(const FontFace& font, float maxWidthEm, bool wrap);
    bool FitsAt(const FontFace& font, const Rect& rect, float size, bool wrap);

    std::vector<std::uint32_t> codepoints;
    std::vector<Line> lines;
    std::vector<PlacedGlyph> glyphs;
    TextLayoutResult result;
};

}  // namespace tt::render
