// The baked UI atlas file: read back, it gives exactly the atlas the game
// bakes at start (every texel, every sprite's and glyph's placement), and a
// damaged file is refused with its reason instead of drawing garbage.
#include "render/ui_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tt::render {
namespace {

void ExpectSameGlyph(const Glyph& a, const Glyph& b, std::uint32_t cp) {
    EXPECT_EQ(a.Advance, b.Advance) << cp;
    EXPECT_EQ(a.Min, b.Min) << cp;
    EXPECT_EQ(a.Max, b.Max) << cp;
    EXPECT_EQ(a.UvMin, b.UvMin) << cp;
    EXPECT_EQ(a.UvMax, b.UvMax) << cp;
    EXPECT_EQ(a.HasImage, b.HasImage) << cp;
}

void ExpectSameFace(const FontFace& a, const FontFace& b) {
    EXPECT_EQ(a.ascent(), b.ascent());
    EXPECT_EQ(a.descent(), b.descent());
    EXPECT_EQ(a.lineHeight(), b.lineHeight());
    for (std::uint32_t cp = 0; cp < 0x140; ++cp) {
        ASSERT_EQ(a.Has(cp), b.Has(cp)) << cp;
        if (a.Has(cp)) ExpectSameGlyph(a.Find(cp), b.Find(cp), cp);
    }
}

class UiAtlasFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        baked = new UiAtlas();
        ASSERT_TRUE(baked->Bake(TT_TEST_FONT_DIR));
        ASSERT_TRUE(baked->fontsLoaded());
        bytes = new std::vector<std::uint8_t>(baked->Write());
    }
    static void TearDownTestSuite() {
        delete baked;
        delete bytes;
        baked = nullptr;
        bytes = nullptr;
    }
    static UiAtlas* baked;
    static std::vector<std::uint8_t>* bytes;
};
UiAtlas* UiAtlasFile::baked = nullptr;
std::vector<std::uint8_t>* UiAtlasFile::bytes = nullptr;

TEST_F(UiAtlasFile, ReadsBackAsTheAtlasBakedAtStart) {
    UiAtlas read;
    std::string error;
    ASSERT_TRUE(read.Read(*bytes, error)) << error;
    ASSERT_EQ(read.Image.Width, baked->Image.Width);
    ASSERT_EQ(read.Image.Height, baked->Image.Height);
    EXPECT_TRUE(read.Image.Pixels == baked->Image.Pixels) << "texels differ";
    for (std::size_t i = 0; i < SpriteAtlas::NAMES.size(); ++i) {
        const SpriteInfo& a = baked->Sprites.All()[i];
        const SpriteInfo* b = read.Sprites.Find(SpriteAtlas::NAMES[i]);
        ASSERT_NE(b, nullptr) << a.Name;
        EXPECT_EQ(a.UvMin, b->UvMin) << a.Name;
        EXPECT_EQ(a.UvMax, b->UvMax) << a.Name;
        EXPECT_EQ(a.SizePx, b->SizePx) << a.Name;
        EXPECT_EQ(a.BorderPx, b->BorderPx) << a.Name;
    }
    ExpectSameFace(baked->Regular, read.Regular);
    ExpectSameFace(baked->Bold, read.Bold);
    // Written again, the read atlas gives the same file.
    EXPECT_TRUE(read.Write() == *bytes);
}

TEST_F(UiAtlasFile, CellsSentToASinkMakeTheSameTexels) {
    // The renderer's way: each cell straight to the texture, no whole image.
    AtlasImage uploaded;
    uploaded.Reset(UiAtlas::WIDTH, UiAtlas::HEIGHT);
    UiAtlas read;
    std::string error;
    ASSERT_TRUE(read.Read(*bytes, error, [&](const AtlasCell& c, const std::uint8_t* rgba) {
        for (int y = 0; y < c.H; ++y)
            std::copy_n(rgba + static_cast<std::size_t>(y) * c.W * 4, c.W * 4, uploaded.At(c.X, c.Y + y));
    })) << error;
    EXPECT_TRUE(read.Image.Pixels.empty());
    EXPECT_TRUE(uploaded.Pixels == baked->Image.Pixels) << "texels differ";
    EXPECT_EQ(read.Sprites.Find("coin")->UvMax, baked->Sprites.Find("coin")->UvMax);
}

TEST_F(UiAtlasFile, DamagedFilesAreRefusedWithTheirReason) {
    auto with = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t value) {
        b[at] = value;
        return b;
    };
    std::vector<std::uint8_t> trailing = *bytes;
    trailing.push_back(0);
    // Cells start after the header, the sprite table and both glyph tables;
    // the first cell's x is the first field after the cell count.
    const std::size_t spritesEnd = 4 + 4 + 8 + 4 + SpriteAtlas::NAMES.size() * 24;
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a baked UI atlas"},
        {"another format", with(*bytes, 0, 'X'), "not a baked UI atlas"},
        {"another version", with(*bytes, 4, 99), "baked UI atlas of another version"},
        {"another size", with(*bytes, 9, 0x10), "atlas size is not 2048x1024"},
        {"another sprite list", with(*bytes, 16, 3), "sprite list does not match this game's sprites"},
        {"a glyph table that runs off", with(*bytes, spritesEnd + 12 + 3, 0x7f),
         "broken sprite or glyph table"},
        {"cut short", std::vector<std::uint8_t>(bytes->begin(), bytes->end() - 100), "truncated"},
        {"trailing bytes", trailing, "trailing bytes after the last cell"},
    };
    for (const auto& c : cases) {
        UiAtlas read;
        std::string error;
        EXPECT_FALSE(read.Read(c.file, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(UiAtlasCells, ACellOutsideTheAtlasIsRefused) {
    // A one-cell atlas, then the cell moved past the right edge.
    UiAtlas atlas;
    ASSERT_TRUE(atlas.Bake("/nonexistent-font-dir"));
    std::vector<std::uint8_t> bytes = atlas.Write();
    UiAtlas read;
    std::string error;
    ASSERT_TRUE(read.Read(bytes, error)) << error;
    // The first cell's x sits right after the cell count, which follows two empty glyph tables.
    const std::size_t cellsAt = 4 + 4 + 8 + 4 + SpriteAtlas::NAMES.size() * 24 + 2 * 16 + 4;
    bytes[cellsAt + 1] = 0x7f;
    EXPECT_FALSE(read.Read(bytes, error));
    EXPECT_EQ(error, "a cell lies outside the atlas");
}

}  // namespace
}  // namespace tt::render
