/*
 * Turns a UTF-8 string into pen positions inside a rect, in the order decode, break into lines,
 * choose a size, place glyphs. Layout drives it all: DecodeUtf8 fills codepoints once, then FitsAt
 * calls BreakLines for each size tried. Each BreakLines call overwrites the shared lines list, so
 * the last size tried must be the one that gets placed. Line widths are held in em and multiplied
 * by the font size only when measured or placed, which lets the same code points be rewrapped at
 * another size without decoding again.
 */
#include "render/text_layout.h"

#include <algorithm>

namespace tt::render {

namespace {
constexpr std::uint32_t REPLACEMENT = 0xFFFD;
// Newline is not in this set because BreakLines handles it before it tests for spaces.
bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}
}  // namespace

void TextLayout::DecodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // This also catches a sequence cut off by the end of the string, before the loop below
        // could read past it. Only one byte is skipped, so 0xE2 0x82 at the end gives two
        // replacements.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The shifted mask strips the length bits from the lead byte. For 0xC3 0xA9 it leaves 3,
        // and the loop then makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? b : b & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Only the lead byte is dropped, so a valid character right after it survives: 0xC3
        // followed by 'A' gives U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Greedy pass over the code points. With advances of 1 em and a limit of 5, "ab cd ef" overflows
// at 'e' and closes "ab cd" with width 5. At least one line is always produced, even for empty
// text, and callers rely on that when they compute lines.size() - 1.
bool TextLayout::BreakLines(const FontFace& font, float maxWidthEm, bool wrap) {
    lines.clear();
    bool wordsWhole = true;
    const auto n = static_cast<std::uint32_t>(codepoints.size());
    Line line;
    float width = 0;            // pen position on the line
    std::uint32_t breakAt = 0;  // index of the last space on the line (0: none yet)
    bool hasBreak = false;
    float widthAtBreak = 0;  // line width before that space
    auto close = [&](std::uint32_t end, float w) {
        line.end = end;
        line.widthEm = w;
        lines.push_back(line);
    };
    // Trailing spaces never count towards a line's width.
    auto trimmedEnd = [&](std::uint32_t from, std::uint32_t end, float& w) {
        // Takes w down together with end, so the stored width matches the code points kept.
        // Stopping at from leaves a line of nothing but spaces empty.
        while (end > from && IsSpace(codepoints[end - 1])) {
            --end;
            w -= font.Find(codepoints[end]).Advance;
        }
        return end;
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t c = codepoints[i];
        if (c == '\n') {
            float w = width;
            const std::uint32_t end = trimmedEnd(line.first, i, w);
            close(end, w);
            line = Line{};
            line.first = i + 1;
            width = 0;
            hasBreak = false;
            continue;
        }
        const float advance = font.Find(c).Advance;
        // A space never triggers a break itself, so it may hang past the limit; it is trimmed when
        // the line closes.
        if (IsSpace(c)) {
            breakAt = i;
            hasBreak = true;
            widthAtBreak = width;
            width += advance;
            continue;
        }
        // The i > line.first test keeps at least one code point on each wrapped line, so a glyph
        // wider than the rect cannot produce endless empty lines. The small tolerance absorbs
        // rounding when text fits exactly.
        if (wrap && width + advance > maxWidthEm + 1e-5f && i > line.first) {
            if (hasBreak) {
                // Move the word after the last space to a new line.
                float w = widthAtBreak;
                // widthAtBreak excludes only the last space, so a run of several still needs
                // trimming here.
                const std::uint32_t end = trimmedEnd(line.first, breakAt, w);
                close(end, w);
                line = Line{};
                std::uint32_t start = breakAt + 1;
                while (start < i && IsSpace(codepoints[start])) ++start;
                line.first = start;
                width = 0;
                // The part of the word already passed now opens the new line, so its width is
                // measured again before the current advance is added.
                for (std::uint32_t k = start; k < i; ++k) width += font.Find(codepoints[k]).Advance;
            } else {
                // One word wider than the line: split it here.
                wordsWhole = false;
                close(i, width);
                line = Line{};
                line.first = i;
                width = 0;
            }
            hasBreak = false;
        }
        width += advance;
    }
    float w = width;
    const std::uint32_t end = trimmedEnd(line.first, n, w);
    close(end, w);
    return wordsWhole;
}

// Dividing by size turns the rect's width into em, so 200 units at size 50 wrap at 4 em. A split
// word counts as not fitting, which makes auto-size shrink before it accepts a broken word. The
// size must be above zero.
bool TextLayout::FitsAt(const FontFace& font, const Rect& rect, float size, bool wrap) {
    const bool whole = BreakLines(font, rect.Width() / size, wrap);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.widthEm);
    const float height = (font.ascent() - font.descent() + (lines.size() - 1) * font.lineHeight()) * size;
    return whole && widest * size <= rect.Width() + 1e-3f && height <= rect.Height() + 1e-3f;
}

// Wrap keeps its default of true. The floor scales with the text, so a size of 48 may shrink to
// 12.
TextLayoutSettings TextLayoutSettings::For(const Text& text) {
    TextLayoutSettings s;
    s.FontSize = text.fontSize();
    s.Alignment = text.alignment();
    s.AutoSize = text.autoSize();
    s.MinFontSize = text.fontSize() * MIN_AUTO_SIZE_SHARE;
    return s;
}

// The returned reference and the glyph list belong to this object and are overwritten by the next
// call.
const TextLayoutResult& TextLayout::Layout(const FontFace& font, std::string_view utf8, const Rect& rect,
                                           const TextLayoutSettings& s) {
    codepoints.clear();
    glyphs.clear();
    DecodeUtf8(utf8, codepoints);
    result = TextLayoutResult{};
    float size = std::max(s.FontSize, 1e-4f);
    bool fits = FitsAt(font, rect, size, s.Wrap);
    if (!fits && s.AutoSize && s.MinFontSize < size) {
        // Largest size that fits, by bisection between the floor and the asked size.
        float lo = std::max(s.MinFontSize, 1e-4f), hi = size;
        // Bisection needs a lower bound that fits. If even the floor fails, the text is laid out
        // at the floor and Fits stays false.
        bool loFits = FitsAt(font, rect, lo, s.Wrap);
        if (loFits) {
            for (int step = 0; step < AUTO_SIZE_STEPS; ++step) {
                // lo always fits and hi never does, so ending on lo is sound. Ten halvings of the
                // range 12 to 48 leave a gap of about 0.035.
                const float mid = 0.5f * (lo + hi);
                if (FitsAt(font, rect, mid, s.Wrap))
                    lo = mid;
                else
                    hi = mid;
            }
        }
        size = lo;
        // The last size tried may have been a failing mid, so the lines must be rebuilt for the
        // chosen size.
        fits = FitsAt(font, rect, size, s.Wrap);
    }
    result.FontSize = size;
    result.Fits = fits;
    result.Lines = static_cast<int>(lines.size());

    const float lineHeight = font.lineHeight() * size;
    const float blockHeight = (font.ascent() - font.descent()) * size + (lines.size() - 1) * lineHeight;
    // The alignment value counts row by row through a three by three grid: 5 gives column 2 and
    // row 1, which is right and middle.
    const int column = static_cast<int>(s.Alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.Alignment) / 3;     // 0 top, 1 middle, 2 bottom
    float top = rect.Max.y;
    if (row == 1) top = rect.Center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.Min.y + blockHeight;
    float widest = 0;
    // Y grows upwards, so the first baseline lies one ascent below the top and later ones are
    // subtracted.
    float baseline = top - font.ascent() * size;
    for (const Line& l : lines) {
        const float w = l.widthEm * size;
        widest = std::max(widest, w);
        float x = rect.Min.x;
        if (column == 1) x = rect.Center().x - w * 0.5f;
        if (column == 2) x = rect.Max.x - w;
        for (std::uint32_t i = l.first; i < l.end; ++i) {
            const Glyph& g = font.Find(codepoints[i]);
            // Glyphs without an image are not emitted, but still move the pen.
            if (g.HasImage) glyphs.push_back({&g, Vec2(x, baseline)});
            x += g.Advance * size;
        }
        baseline -= lineHeight;
    }
    result.Size = Vec2(widest, blockHeight);
    return result;
}

}  // namespace tt::render
