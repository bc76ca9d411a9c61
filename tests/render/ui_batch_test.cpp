// The UI pass's CPU half on real canvases: draw order across canvases and
// siblings, screen-space scaling, canvas-group alpha, mask scissors, fill
// geometry, nine slices, world canvases placed by their transform, and the
// one log line per unknown sprite.
#include "render/ui_batch.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"
#include "harness.h"

namespace tt::render {
namespace {

// Builds real canvases in the test world, lets UiBatch turn them into vertices and draw commands,
// and checks those lists without drawing anything. The sprite atlas is static and shared by the
// suite, while each test gets its own batch and a synthetic font. Tests create objects through
// MakeCanvas and MakeImage, call Build, then read Vertices and Commands, whose FirstVertex and
// VertexCount tie a command to its vertices. A plain image is two triangles, six vertices, which
// is the basis of most expected counts. With the screen at the reference size, a centred canvas
// has its middle at pixel (540, 960).
class UiBatchTest : public test::EngineTest {
protected:
    // Drawing the sprites is the slow part: once for the suite.
    static void SetUpTestSuite() {
        image.Reset(2048, 1024);
        packer.Reset(2048, 1024);
        ASSERT_TRUE(sprites.Build(image, packer));
    }
    UiBatchTest() {
        // The batch is given addresses, so the metrics and glyphs filled in below reach it
        // although they are set afterwards. One font stands in both font slots.
        batch.SetResources(&sprites, &font, &font);
        font.SetMetrics(0.8f, -0.2f, 0.0f);
        for (std::uint32_t cp = 32; cp < 127; ++cp) {
            Glyph g;
            g.Advance = 0.5f;
            g.HasImage = cp != ' ';
            g.Max = {0.5f, 0.8f};
            font.SetGlyph(cp, g);
        }
        // The reference size: one canvas unit is one pixel.
        world.Input().SetScreenSize(1080, 1920);
    }
    GameObject* MakeCanvas(int order = 0) {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    }
    Image* MakeImage(GameObject* parent, Vec2 pos, Vec2 size, const char* sprite = "white",
                     Color color = Color::White()) {
        GameObject* go = GameObject::Create("Image", parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        auto* img = go->AddComponent<Image>();
        img->SetSprite(sprite);
        img->SetColor(color);
        return img;
    }
    void Build() { batch.Build(world.Ui(), Vec3(0, 10, -10), Vec2(1080, 1920)); }
    // Bounds of the vertices [first, first + count).
    Rect Bounds(std::size_t first, std::size_t count) const {
        // Starts from a real vertex and not from zero, which would wrongly join the bounds; count
        // must therefore be at least 1.
        const auto& v = batch.Vertices();
        Rect r{Vec2(v[first].Position), Vec2(v[first].Position)};
        for (std::size_t i = first; i < first + count; ++i) {
            r.Min = glm::min(r.Min, Vec2(v[i].Position));
            r.Max = glm::max(r.Max, Vec2(v[i].Position));
        }
        return r;
    }
    // Alpha is the top byte of the packed colour.
    std::uint32_t Alpha(std::size_t vertex) const { return batch.Vertices()[vertex].Color >> 24; }

    // Static so that SetUpTestSuite can fill them before the first fixture object exists.
    static inline AtlasImage image;
    static inline AtlasPacker packer;
    static inline SpriteAtlas sprites;
    FontFace font;
    UiBatch batch;
};

TEST_F(UiBatchTest, DrawsCanvasesBySortingOrderAndSiblingsInOrder) {
    // The canvas with the higher order is created first, so creation order alone would give the
    // wrong result.
    GameObject* top = MakeCanvas(5);
    GameObject* bottom = MakeCanvas(0);
    MakeImage(top, {0, 0}, {10, 10}, "white", Color(1, 0, 0, 1));
    MakeImage(bottom, {0, 0}, {10, 10}, "white", Color(0, 1, 0, 1));
    MakeImage(bottom, {100, 0}, {10, 10}, "white", Color(0, 0, 1, 1));
    Build();
    const auto& v = batch.Vertices();
    ASSERT_EQ(v.size(), 18u);
    // Red is the lowest byte of the packed colour, so opaque blue reads as 0xFF0000 once the mask
    // has dropped the alpha.
    EXPECT_EQ(v[0].Color & 0xFFFFFF, 0x00FF00u);   // the lower canvas first
    EXPECT_EQ(v[6].Color & 0xFFFFFF, 0xFF0000u);   // then its later sibling
    EXPECT_EQ(v[12].Color & 0xFFFFFF, 0x0000FFu);  // the higher canvas last
    // One draw: no scissor, no world canvas in between.
    EXPECT_EQ(batch.Commands().size(), 1u);
    EXPECT_FALSE(batch.HasWorld());
}

TEST_F(UiBatchTest, ScreenCanvasesScaleToTheWindow) {
    // Build still passes 1080 x 1920, so the half scale expected here follows from the size set on
    // the input.
    world.Input().SetScreenSize(540, 960);
    MakeImage(MakeCanvas(), {100, 0}, {10, 10});
    Build();
    const Rect r = Bounds(0, batch.Vertices().size());
    // Half the reference size in both directions: half scale, centred at (270 + 50, 480).
    EXPECT_NEAR(r.Min.x, 317.5f, 1e-3f);
    EXPECT_NEAR(r.Max.x, 322.5f, 1e-3f);
    EXPECT_NEAR(r.Center().y, 480.0f, 1e-3f);
}

TEST_F(UiBatchTest, CanvasGroupsMultiplyAlphaAndHideAtZero) {
    GameObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    MakeImage(canvas, {0, 0}, {10, 10}, "white", Color(1, 1, 1, 0.5f));
    Build();
    ASSERT_EQ(batch.Vertices().size(), 6u);
    // Image and group alpha multiply: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(static_cast<float>(Alpha(0)), 64.0f, 1.0f);
    group->SetAlpha(0.0f);
    Build();
    // At zero the subtree adds no vertices at all, instead of invisible quads.
    EXPECT_TRUE(batch.Vertices().empty());
}

TEST_F(UiBatchTest, MasksScissorTheirSubtreeOnly) {
    GameObject* canvas = MakeCanvas();
    Image* viewport = MakeImage(canvas, {0, 0}, {100, 60});
    viewport->gameObject()->AddComponent<RectMask>();
    MakeImage(viewport->gameObject(), {0, 0}, {400, 400});
    MakeImage(canvas, {300, 0}, {10, 10});
    Build();
    const auto& c = batch.Commands();
    // A change of scissor ends a command, so the masked part and the sibling after it cannot share
    // one draw.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].Scissor);
    // Six vertices for the viewport's own image and six for its child; the oversized child is not
    // cut in the geometry but left to the scissor.
    EXPECT_EQ(c[0].VertexCount, 12u);
    // The 100 x 60 viewport is centred on (540, 960), so its lower left corner is (540 - 50, 960 -
    // 30).
    EXPECT_EQ(c[0].ScissorX, 490);
    EXPECT_EQ(c[0].ScissorY, 930);
    EXPECT_EQ(c[0].ScissorWidth, 100);
    EXPECT_EQ(c[0].ScissorHeight, 60);
    EXPECT_FALSE(c[1].Scissor);
    EXPECT_EQ(c[1].FirstVertex, 12u);
    EXPECT_EQ(c[1].VertexCount, 6u);
}

TEST_F(UiBatchTest, FillsCutTheRectFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool reversed;
        Rect expect;  // relative to the rect's bottom-left, rect 100 x 100
        // The radial fill is a fan around the centre. A quarter takes two triangles, through the
        // top right corner; a half passes two corners and takes three, hence 9 vertices.
        std::size_t vertices;
    };
    const Case cases[] = {
        {"none", FillMethod::None, 0.3f, false, {{0, 0}, {100, 100}}, 6},
        {"horizontal", FillMethod::Horizontal, 0.25f, false, {{0, 0}, {25, 100}}, 6},
        {"horizontal reversed", FillMethod::Horizontal, 0.25f, true, {{75, 0}, {100, 100}}, 6},
        {"vertical", FillMethod::Vertical, 0.5f, false, {{0, 0}, {100, 50}}, 6},
        {"vertical reversed", FillMethod::Vertical, 0.5f, true, {{0, 50}, {100, 100}}, 6},
        // Clockwise from the top: a quarter is the top-right quadrant (two triangles via the corner).
        {"radial quarter", FillMethod::Radial, 0.25f, false, {{50, 50}, {100, 100}}, 6},
        {"radial half", FillMethod::Radial, 0.5f, false, {{50, 0}, {100, 100}}, 9},
        {"radial empty", FillMethod::Radial, 0.0f, false, {}, 0},
        {"horizontal empty", FillMethod::Horizontal, 0.0f, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        Image* img = MakeImage(canvas, {0, 0}, {100, 100});
        img->SetFillMethod(c.method);
        img->SetFillAmount(c.amount);
        img->SetFillReversed(c.reversed);
        Build();
        ASSERT_EQ(batch.Vertices().size(), c.vertices);
        // Empty fills have no vertex for Bounds to start from.
        if (c.vertices > 0) {
            const Rect r = Bounds(0, c.vertices);
            // Lower left corner of the 100 x 100 image: (540 - 50, 960 - 50).
            const Vec2 origin(490, 910);
            EXPECT_NEAR(r.Min.x - origin.x, c.expect.Min.x, 1e-2f);
            EXPECT_NEAR(r.Min.y - origin.y, c.expect.Min.y, 1e-2f);
            EXPECT_NEAR(r.Max.x - origin.x, c.expect.Max.x, 1e-2f);
            EXPECT_NEAR(r.Max.y - origin.y, c.expect.Max.y, 1e-2f);
        }
        Object::Destroy(canvas);
        // Destroy takes effect as the frame runs; without it this canvas would still be drawn in
        // the next case and spoil its count.
        Frames(1);
    }
}

TEST_F(UiBatchTest, NineSlicesKeepCornersAndShrinkThemInSmallRects) {
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {400, 200}, "rounded_rect");
    Build();
    // Nine quads of six vertices each.
    ASSERT_EQ(batch.Vertices().size(), 54u);
    const SpriteInfo* s = sprites.Find("rounded_rect");
    // The first quad is a corner slice. At one unit per pixel its side must equal the sprite's
    // border, however large the image is.
    const Rect corner = Bounds(0, 6);
    EXPECT_NEAR(corner.Width(), s->BorderPx, 1e-3f);
    EXPECT_NEAR(corner.Height(), s->BorderPx, 1e-3f);
    const auto& v = batch.Vertices();
    float uMax = 0;
    for (int i = 0; i < 6; ++i) uMax = std::max(uMax, v[static_cast<std::size_t>(i)].Uv.x);
    // The corner must also sample just the border's share of the sprite's cell; otherwise its
    // curve would be stretched or cropped.
    EXPECT_NEAR((uMax - s->UvMin.x) / (s->UvMax.x - s->UvMin.x), s->BorderPx / s->SizePx, 1e-4f);
    Object::Destroy(canvas);
    Frames(1);

    // Smaller than two borders: the corners meet and nothing stretches between them.
    MakeImage(MakeCanvas(), {0, 0}, {40, 40}, "rounded_rect");
    Build();
    // Only the four corner quads remain, each shrunk to 20 x 20; edge and centre slices would have
    // no area and are left out.
    EXPECT_EQ(batch.Vertices().size(), 24u);
    EXPECT_NEAR(Bounds(0, 24).Width(), 40.0f, 1e-3f);
}

TEST_F(UiBatchTest, WorldCanvasesGoFirstInTheirTransformsSpace) {
    // The screen canvas is made first, yet the world canvas below must come out ahead of it.
    MakeImage(MakeCanvas(), {0, 0}, {10, 10});
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({1, 2, 3});
    // At this scale the 100 unit image is one world unit wide, so around (1, 2, 3) it spans x from
    // 0.5 to 1.5 and y from 1.5 to 2.5.
    label->transform()->SetLocalScale(Vec3(0.01f));
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    label->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    MakeImage(label, {0, 0}, {100, 100});
    Build();
    const auto& c = batch.Commands();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].World);
    EXPECT_FALSE(c[1].World);
    EXPECT_TRUE(batch.HasWorld());
    const auto& v = batch.Vertices();
    Vec3 lo = v[0].Position, hi = v[0].Position;
    // The world command comes first, so its vertices start at index 0.
    for (std::size_t i = 0; i < c[0].VertexCount; ++i) {
        lo = glm::min(lo, v[i].Position);
        hi = glm::max(hi, v[i].Position);
    }
    EXPECT_NEAR(lo.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.5f, 1e-4f);
    EXPECT_NEAR(lo.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 2.5f, 1e-4f);
    EXPECT_NEAR(lo.z, 3.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 3.0f, 1e-4f);
}

TEST_F(UiBatchTest, UnknownSpritesDrawPlainAndAreLoggedOnce) {
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {10, 10}, "nope");
    MakeImage(canvas, {20, 0}, {10, 10}, "nope");
    Build();
    // The second build repeats both lookups, four in all, yet only one log line may result.
    Build();
    // Twelve and not 24: a build replaces the previous vertices.
    ASSERT_EQ(batch.Vertices().size(), 12u);
    const SpriteInfo& white = sprites.White();
    for (const UiVertex& v : batch.Vertices()) {
        // All corners share one point of the white sprite, so the quad shows the image's plain
        // colour.
        EXPECT_EQ(v.Uv, white.UvMin);
        EXPECT_EQ(v.Mode, 0u);
    }
    int lines = 0;
    for (const LogLine& l : Log::Lines()) lines += l.text.find("'nope'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(UiBatchTest, TextsDrawGlyphQuadsOnlyWhileEnabled) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Label", canvas->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    auto* text = go->AddComponent<Text>();
    text->SetText("ab c");
    text->SetFontSize(20);
    Build();
    ASSERT_EQ(batch.Vertices().size(), 18u);  // three glyphs, the space draws nothing
    // Glyph vertices carry mode 0xFF, unlike the 0 of the sprite quads above.
    for (const UiVertex& v : batch.Vertices()) EXPECT_EQ(v.Mode, 0xFFu);
    // Switches off the component only; its GameObject stays active and in the canvas.
    text->SetEnabled(false);
    Build();
    EXPECT_TRUE(batch.Vertices().empty());
}

}  // namespace
}  // namespace tt::render
