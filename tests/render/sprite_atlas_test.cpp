// The procedural sprite atlas and its shelf packer: every name gets its own
// cell inside the image, cells never overlap, shapes land where the UI
// expects them (opaque centre, clear corners for round sprites), texels are
// premultiplied, and a full atlas is refused instead of overwritten.
#include "render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace tt::render {
namespace {

struct Cell {
    int x0, y0, x1, y1;
};

TEST(AtlasPacker, CellsStayInsideApartAndStopWhenFull) {
    AtlasPacker packer(256, 128, 2);
    std::vector<Cell> cells;
    const int sizes[][2] = {{100, 40}, {100, 60}, {50, 50}, {120, 20}, {30, 30}, {200, 10}};
    for (auto [w, h] : sizes) {
        int x = -1, y = -1;
        ASSERT_TRUE(packer.Pack(w, h, x, y)) << w << "x" << h;
        cells.push_back({x, y, x + w, y + h});
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& a = cells[i];
        EXPECT_GE(a.x0, 2);
        EXPECT_GE(a.y0, 2);
        EXPECT_LE(a.x1, 254);
        EXPECT_LE(a.y1, 126);
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const Cell& b = cells[j];
            // Apart by the padding, so filtering never mixes neighbours.
            const bool apart = a.x1 + 2 <= b.x0 || b.x1 + 2 <= a.x0 || a.y1 + 2 <= b.y0 || b.y1 + 2 <= a.y0;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    int x = 7, y = 7;
    EXPECT_FALSE(packer.Pack(300, 10, x, y)) << "wider than the atlas";
    EXPECT_FALSE(packer.Pack(100, 100, x, y)) << "no height left";
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size the UI renderer gives it.
        image.Reset(2048, 1024);
        packer.Reset(2048, 1024);
        ASSERT_TRUE(atlas.Build(image, packer));
    }
    const std::uint8_t* Texel(const SpriteInfo& s, float u, float v) const {
        const Vec2 uv = s.UvMin + (s.UvMax - s.UvMin) * Vec2(u, v);
        return image.At(std::min(static_cast<int>(uv.x * image.Width), image.Width - 1),
                        std::min(static_cast<int>(uv.y * image.Height), image.Height - 1));
    }
    AtlasImage image;
    AtlasPacker packer;
    SpriteAtlas atlas;
};

TEST_F(SpriteAtlasTest, EveryNameHasItsOwnCellWithPremultipliedTexels) {
    std::vector<const SpriteInfo*> found;
    for (std::string_view name : SpriteAtlas::NAMES) {
        SCOPED_TRACE(name);
        const SpriteInfo* s = atlas.Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Name, name);
        EXPECT_GE(s->UvMin.x, 0.0f);
        EXPECT_GE(s->UvMin.y, 0.0f);
        EXPECT_LE(s->UvMax.x, 1.0f);
        EXPECT_LE(s->UvMax.y, 1.0f);
        for (const SpriteInfo* other : found) {
            const bool apart = s->UvMax.x <= other->UvMin.x || other->UvMax.x <= s->UvMin.x ||
                               s->UvMax.y <= other->UvMin.y || other->UvMax.y <= s->UvMin.y;
            EXPECT_TRUE(apart) << "overlaps " << other->Name;
        }
        found.push_back(s);
        // Something is drawn, and no colour exceeds its alpha.
        int opaque = 0;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) {
                const std::uint8_t* t = Texel(*s, (i + 0.5f) / 16, (j + 0.5f) / 16);
                for (int k = 0; k < 3; ++k) ASSERT_LE(t[k], t[3] + 1);
                opaque += t[3] > 200;
            }
        EXPECT_GT(opaque, 8);
    }
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    EXPECT_EQ(&atlas.White(), atlas.Find("white"));
}

TEST_F(SpriteAtlasTest, ShapesSitWhereTheUiExpectsThem) {
    struct Case {
        const char* name;
        float u, v;
        bool opaque;
    };
    const Case cases[] = {
        {"circle", 0.5f, 0.5f, true},        {"circle", 0.03f, 0.03f, false},
        {"ring", 0.5f, 0.5f, false},         {"ring", 0.5f, 0.91f, true},
        {"rounded_rect", 0.5f, 0.5f, true},  {"rounded_rect", 0.03f, 0.03f, false},
        {"rounded_rect", 0.5f, 0.03f, true}, {"plus", 0.5f, 0.5f, true},
        {"plus", 0.15f, 0.15f, false},       {"arrow", 0.5f, 0.85f, true},
        {"arrow", 0.15f, 0.15f, false},      {"coin", 0.5f, 0.5f, true},
        {"white", 0.5f, 0.5f, true},         {"trousers", 0.3f, 0.5f, true},
        {"trousers", 0.5f, 0.2f, false},     {"trousers", 0.03f, 0.97f, false},
        {"shoe", 0.03f, 0.97f, false},       {"needle", 0.97f, 0.03f, false},
        {"bag_shirt", 0.5f, 0.3f, true},     {"bag_shirt", 0.03f, 0.97f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.u) + "," + std::to_string(c.v));
        const std::uint8_t* t = Texel(*atlas.Find(c.name), c.u, c.v);
        if (c.opaque)
            EXPECT_GT(t[3], 240);
        else
            EXPECT_LT(t[3], 16);
    }
    // Tintable sprites are white; the coin brings its own gold.
    const std::uint8_t* white = Texel(*atlas.Find("circle"), 0.5f, 0.5f);
    EXPECT_EQ(white[0], 255);
    EXPECT_EQ(white[2], 255);
    const std::uint8_t* gold = Texel(*atlas.Find("coin"), 0.5f, 0.2f);
    EXPECT_GT(gold[0], gold[2] + 80);
    // Only the panel sprite is sliced.
    EXPECT_GT(atlas.Find("rounded_rect")->BorderPx, 0.0f);
    EXPECT_EQ(atlas.Find("circle")->BorderPx, 0.0f);
}

void CollectSpriteNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_array())
        for (const nlohmann::json& v : j) CollectSpriteNames(v, out);
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        // A value with a slash is a path to a child object, not a sprite.
        if ((key == "Sprite" || key == "Icon" || key == "BagIcon") && value.is_string() &&
            !value.get<std::string>().empty() && value.get<std::string>().find('/') == std::string::npos)
            out.insert(value.get<std::string>());
        CollectSpriteNames(value, out);
    }
}

// Every sprite the content names (images, station icons, catalogue icons)
// is one the atlas draws: a missing one would show as a plain square.
TEST_F(SpriteAtlasTest, EverySpriteTheContentNamesIsDrawn) {
    std::set<std::string> named;
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TT_ASSET_DIR) + "/Resources")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectSpriteNames(nlohmann::json::parse(in, nullptr, false, true), named);
        ++files;
    }
    EXPECT_GT(files, 10);
    std::set<std::string> missing;
    for (const std::string& name : named)
        if (!atlas.Find(name)) missing.insert(name);
    EXPECT_TRUE(missing.empty()) << "first missing: " << (missing.empty() ? "" : *missing.begin());
}

TEST(SpriteAtlas, RefusesAnAtlasTooSmall) {
    AtlasImage image;
    image.Reset(256, 256);
    AtlasPacker packer(256, 256);
    SpriteAtlas atlas;
    EXPECT_FALSE(atlas.Build(image, packer));
    EXPECT_EQ(atlas.Find("coin"), nullptr);
}

}  // namespace
}  // namespace tt::render
