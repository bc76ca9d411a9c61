// Text layout against a monospaced metric-only face (every glyph half an em
// wide, one em per line), so expected pen positions are exact: wrapping,
// forced and mid-word breaks, the nine alignments and shrink-to-fit. The
// real DejaVu faces are checked for the letters the game writes.
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tt::render {
namespace {

// Runs TextLayout on a synthetic face whose numbers are simple enough to work out pen positions by
// hand. MonoFace supplies metrics and glyph boxes without loading a font or filling an atlas, and
// the layout tests pass it with a rect and settings, then read back placed glyphs and the result's
// line count, size and fit. UTF-8 decoding is tested alone, on code points. Only the last test
// loads font files, and it skips itself when they are not installed.
constexpr float ADVANCE = 0.5f;  // em

FontFace MonoFace() {
    FontFace f;
    // Ascent 0.8 and descent -0.2 add up to a line height of exactly one em.
    f.SetMetrics(0.8f, -0.2f, 0.0f);
    for (std::uint32_t cp = 32; cp < 256; ++cp) {
        Glyph g;
        g.Advance = ADVANCE;
        // The space advances the pen but has no image, so it does not appear among the placed
        // glyphs; the expected counts below rely on this.
        g.HasImage = cp != ' ';
        g.Min = {0.05f, 0.0f};
        g.Max = {0.45f, 0.7f};
        f.SetGlyph(cp, g);
    }
    return f;
}

TEST(TextLayout, BreaksLinesAtSpacesNewlinesAndInsideTooLongWords) {
    struct Case {
        const char* name;
        const char* text;
        float widthEm;  // rect width in em at size 10
        // Lines with at least one visible glyph, top to bottom. A blank line has no entry here but
        // does count in lines, hence {2, 2} against 3.
        std::vector<int> glyphsPerLine;
        int lines;
    };
    // At size 10 a glyph is 5 wide. A width of 3 em is 30 units, or six glyphs, so the nine
    // characters of "aaaa bbbb" must break; 2.5 em is 25 units, which "a b c" with its two spaces
    // fills exactly.
    const Case cases[] = {
        {"fits on one line", "ab cd", 10, {4}, 1},
        {"wraps at the last space", "aaaa bbbb", 3, {4, 4}, 2},
        {"several spaces swallowed at the break", "aaaa   bbbb", 3, {4, 4}, 2},
        {"newline always breaks", "ab\ncd", 10, {2, 2}, 2},
        {"blank line kept", "ab\n\ncd", 10, {2, 2}, 3},
        {"long word split between letters", "abcdefgh", 2, {4, 4}, 2},
        {"greedy fill", "a b c d e f", 2.5f, {3, 3}, 2},
    };
    const FontFace font = MonoFace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout;
        TextLayoutSettings s;
        s.FontSize = 10;
        s.Alignment = TextAlignment::TopLeft;
        // The rect is far higher than the text, so that only the width decides the breaks.
        const Rect rect{{0, 0}, {c.widthEm * 10, 1000}};
        const TextLayoutResult& r = layout.Layout(font, c.text, rect, s);
        EXPECT_EQ(r.Lines, c.lines);
        std::vector<int> counts;
        // Starts above any real pen position, so the first glyph opens the first line.
        float lastY = 1e30f;
        for (const PlacedGlyph& g : layout.Glyphs()) {
            // The y axis points up, so a drop in the baseline means a new line.
            if (g.Pen.y < lastY - 1e-3f) counts.push_back(0);
            lastY = g.Pen.y;
            ++counts.back();
            EXPECT_LE(g.Pen.x + ADVANCE * 10, rect.Max.x + 1e-3f) << "glyph overflows the line";
        }
        EXPECT_EQ(counts, c.glyphsPerLine);
    }
}

TEST(TextLayout, PlacesTheBlockForEveryAlignment) {
    // "ab" at size 10: 10 wide; one line: ascent 8 above, descent 2 below the baseline.
    const FontFace font = MonoFace();
    const Rect rect{{100, 200}, {200, 300}};
    struct Case {
        TextAlignment align;
        float x, baseline;
    };
    // The line is 10 high in a rect from 200 to 300: the top baseline is 300 - 8 = 292, the bottom
    // one 200 + 2 = 202, and the centred block spans 245 to 255 with its baseline at 247. Across,
    // the 10 wide text starts at 100, 150 - 5 = 145 or 200 - 10 = 190.
    const Case cases[] = {
        {TextAlignment::TopLeft, 100, 292},     {TextAlignment::Top, 145, 292},
        {TextAlignment::TopRight, 190, 292},    {TextAlignment::Left, 100, 247},
        {TextAlignment::Center, 145, 247},      {TextAlignment::Right, 190, 247},
        {TextAlignment::BottomLeft, 100, 202},  {TextAlignment::Bottom, 145, 202},
        {TextAlignment::BottomRight, 190, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextLayout layout;
        TextLayoutSettings s;
        s.FontSize = 10;
        s.Alignment = c.align;
        layout.Layout(font, "ab", rect, s);
        ASSERT_EQ(layout.Glyphs().size(), 2u);
        EXPECT_NEAR(layout.Glyphs()[0].Pen.x, c.x, 1e-3f);
        EXPECT_NEAR(layout.Glyphs()[0].Pen.y, c.baseline, 1e-3f);
        EXPECT_NEAR(layout.Glyphs()[1].Pen.x, c.x + 5, 1e-3f);
    }
}

TEST(TextLayout, CentredLinesAlignEachLineOnItsOwn) {
    const FontFace font = MonoFace();
    TextLayout layout;
    TextLayoutSettings s;
    s.FontSize = 10;
    s.Alignment = TextAlignment::Right;
    layout.Layout(font, "abcd\nab  ", Rect{{0, 0}, {100, 100}}, s);
    ASSERT_EQ(layout.Glyphs().size(), 6u);
    // Four glyphs of 5 end at the right edge: 100 - 20 = 80.
    EXPECT_NEAR(layout.Glyphs()[0].Pen.x, 80, 1e-3f);
    // Trailing spaces do not push the short line to the left.
    EXPECT_NEAR(layout.Glyphs()[4].Pen.x, 90, 1e-3f);
    // Consecutive baselines lie one em apart, 10 units at this size.
    EXPECT_NEAR(layout.Glyphs()[0].Pen.y - layout.Glyphs()[4].Pen.y, 10, 1e-3f);
}

TEST(TextLayout, AutoSizeShrinksToTheLargestFittingSizeAndNeverGrows) {
    const FontFace font = MonoFace();
    struct Case {
        const char* name;
        const char* text;
        Rect rect;
        float asked;
        // A range and not one value: the size found may stay a little below the exact answer but
        // must not exceed it, or the text would overflow.
        float expectMin, expectMax;
    };
    const Case cases[] = {
        // Ten letters in 50 units on one 100-high line: 50 / (10 * 0.5) = 10.
        {"one long word", "abcdefghij", {{0, 0}, {50, 100}}, 40, 9.5f, 10.0f},
        {"already fits: unchanged", "ab", {{0, 0}, {500, 500}}, 40, 40, 40},
        // Two 5-letter words in 30 x 20: two lines are 2 * size high, so size 10 (one line would need 5.45).
        {"wraps while shrinking", "abcde fghij", {{0, 0}, {30, 20}}, 40, 9.5f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout;
        TextLayoutSettings s;
        s.FontSize = c.asked;
        s.Alignment = TextAlignment::Center;
        s.AutoSize = true;
        const TextLayoutResult& r = layout.Layout(font, c.text, c.rect, s);
        EXPECT_TRUE(r.Fits);
        EXPECT_GE(r.FontSize, c.expectMin);
        EXPECT_LE(r.FontSize, c.expectMax);
        for (const PlacedGlyph& g : layout.Glyphs()) {
            EXPECT_GE(g.Pen.x, c.rect.Min.x - 1e-3f);
            EXPECT_LE(g.Pen.x + ADVANCE * r.FontSize, c.rect.Max.x + 1e-3f);
            // The descent is negative, so adding it gives the lowest point of the line.
            EXPECT_GE(g.Pen.y + font.descent() * r.FontSize, c.rect.Min.y - 1e-3f);
            EXPECT_LE(g.Pen.y + font.ascent() * r.FontSize, c.rect.Max.y + 1e-3f);
        }
    }
    // Without autoSize the asked size stays, overflowing.
    TextLayout layout;
    TextLayoutSettings s;
    s.FontSize = 40;
    const TextLayoutResult& r = layout.Layout(font, "abcdefghij", Rect{{0, 0}, {50, 100}}, s);
    EXPECT_FLOAT_EQ(r.FontSize, 40);
    // At size 40 a letter is 20 wide, so two fit across 50 units; ten letters need five lines, 200
    // high in a rect of 100.
    EXPECT_FALSE(r.Fits);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    std::vector<std::uint32_t> cps;
    // Sequences of one to four bytes. C3 A9, for example, gives 3 * 64 + 0x29 = 0xE9.
    TextLayout::DecodeUtf8("A\xC3\xA9\xC4\xB0\xE2\x82\xAC\xF0\x9F\x98\x80", cps);
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'A', 0xE9, 0x130, 0x20AC, 0x1F600}));
    cps.clear();
    // The byte after C3 is no continuation, so C3 alone is replaced and '(' survives. The cut-off
    // E2 82 at the end yields one replacement for each of its two bytes.
    TextLayout::DecodeUtf8("a\xC3(b\xE2\x82", cps);
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xFFFD, '(', 'b', 0xFFFD, 0xFFFD}));
}

TEST(TextLayout, DejaVuFacesCoverTheGameLettersInTheAtlas) {
    const std::string dir = TT_TEST_FONT_DIR;
    if (!std::filesystem::exists(dir + "/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    AtlasImage image;
    image.Reset(2048, 1024);
    // The packer must have the image's size, since it hands out the cells that are drawn there.
    // Both faces share this one atlas.
    AtlasPacker packer(2048, 1024);
    FontFace regular, bold;
    ASSERT_TRUE(regular.LoadFile(dir + "/DejaVuSans.ttf", image, packer));
    ASSERT_TRUE(bold.LoadFile(dir + "/DejaVuSans-Bold.ttf", image, packer));
    for (const FontFace* f : {&regular, &bold}) {
        // Beyond ASCII these are ç, ü, ß and İ.
        for (std::uint32_t cp : {std::uint32_t('A'), std::uint32_t('$'), 0xE7u, 0xFCu, 0xDFu, 0x130u}) {
            SCOPED_TRACE(cp);
            // Has is needed first: Find returns the '?' glyph for a missing letter, and that would
            // pass the checks below.
            ASSERT_TRUE(f->Has(cp));
            const Glyph& g = f->Find(cp);
            EXPECT_TRUE(g.HasImage);
            EXPECT_GT(g.Advance, 0.2f);
            EXPECT_LT(g.Advance, 1.2f);
            EXPECT_GE(g.UvMin.x, 0.0f);
            EXPECT_LE(g.UvMax.y, 1.0f);
        }
        EXPECT_TRUE(f->Has(' '));
        EXPECT_FALSE(f->Find(' ').HasImage);
        // A letter it lacks falls back to '?'.
        EXPECT_EQ(&f->Find(0x11F), &f->Find('?'));
    }
    EXPECT_GT(bold.Find('m').Advance, regular.Find('m').Advance);
    EXPECT_GT(regular.ascent(), 0.6f);
    EXPECT_LT(regular.descent(), -0.1f);
    // Inside a glyph the distance field says "inside" (above 0.5), far outside "outside".
    const Glyph& o = regular.Find('l');
    // The letter l is a plain upright stroke, so the middle of its cell lies on ink; the cell's
    // corner, tested next, lies in the margin around it.
    const int cx = static_cast<int>((o.UvMin.x + o.UvMax.x) * 0.5f * image.Width);
    const int cy = static_cast<int>((o.UvMin.y + o.UvMax.y) * 0.5f * image.Height);
    EXPECT_GT(image.At(cx, cy)[3], 128);
    EXPECT_LT(
        image.At(static_cast<int>(o.UvMin.x * image.Width), static_cast<int>(o.UvMin.y * image.Height))[3],
        100);
}

}  // namespace
}  // namespace tt::render
