/*
 * Turns the UI's canvases into one flat vertex list plus draw commands that each cover a
 * consecutive run of it. Build clears the previous frame, then draws world canvases from far to
 * near and screen canvases after them. DrawCanvas sets the shared placement state (worldSpace,
 * origin, axes, scale) before walking the nodes, and Visit passes images and texts on to DrawImage
 * and DrawText. Those call UseState to pick a command before they emit geometry through Quad or
 * Triangle, because Vertex counts each vertex into the last command.
 */
#include "render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"

namespace tt::render {

namespace {
// The mode travels in each vertex and is not part of the command state, so sprites and glyphs can
// share one draw command.
constexpr std::uint32_t MODE_SPRITE = 0;
constexpr std::uint32_t MODE_GLYPH = 0xFF;

std::uint32_t Pack(const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a * alpha) << 24;
}

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return a + (b - a) * t;
}
}  // namespace

UiBatch::UiBatch() {
    vertices.reserve(INITIAL_VERTICES);
    commands.reserve(INITIAL_COMMANDS);
    worldCanvases.reserve(INITIAL_COMMANDS);
}

// Only the pointers are kept, so the atlas and fonts must outlive their use here. Without sprites
// Build produces nothing; without a loaded regular font, text that cannot use bold is skipped.
void UiBatch::SetResources(const SpriteAtlas* s, const FontFace* r, const FontFace* b) {
    sprites = s;
    regular = r;
    bold = b;
}

void UiBatch::Build(UiSystem& ui, const Vec3& cameraPosition, Vec2 screenPx) {
    // Clearing keeps the capacity, so a frame no larger than earlier ones reuses their memory.
    vertices.clear();
    commands.clear();
    worldCanvases.clear();
    stats = UiStats{};
    hasWorld = false;
    if (!sprites) return;
    const std::vector<Canvas*>& all = ui.Canvases();
    for (Canvas* c : all) {
        if (c->isScreenSpace() || !c->isRootCanvas()) continue;
        // The squared distance orders canvases just as the real one would, without a square root.
        // Canvases at equal distance may come out in either order.
        const Vec3 d = c->transform()->Position() - cameraPosition;
        worldCanvases.emplace_back(glm::dot(d, d), c);
    }
    // Farthest first, so nearer labels blend over farther ones.
    std::sort(worldCanvases.begin(), worldCanvases.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, c] : worldCanvases) DrawCanvas(*c, true);
    (void)screenPx;
    for (Canvas* c : all)
        if (c->isScreenSpace() && c->isRootCanvas()) DrawCanvas(*c, false);
    stats.vertices = vertices.size();
    stats.commands = static_cast<int>(commands.size());
}

void UiBatch::DrawCanvas(Canvas& canvas, bool world) {
    worldSpace = world;
    if (world) {
        // The matrix columns give the canvas origin and its x and y axes in world space. A canvas
        // point (2, 1) becomes origin + 2 * axisX + axisY, and any scaling is already in the axes.
        const Mat4 m = canvas.transform()->LocalToWorldMatrix();
        origin = Vec3(m[3]);
        axisX = Vec3(m[0]);
        axisY = Vec3(m[1]);
        scale = 1.0f;
        hasWorld = true;
    } else {
        // Vertex and UseState both apply this factor, which keeps geometry and scissor rects in
        // the same units.
        scale = canvas.scaleFactor();
    }
    ++stats.canvases;
    CanvasWalker::Walk(canvas, [this](const UiNode& n) { Visit(n); });
}

// Components are drawn in their stored order, so a later one on the same node blends over an
// earlier one. Nodes skipped for zero alpha still count in the statistics.
void UiBatch::Visit(const UiNode& n) {
    ++stats.nodes;
    if (n.alpha <= 0.0f || !n.rectTransform) return;
    for (const auto& c : n.gameObject->Components()) {
        const Component* comp = c.get();
        // This compares the exact dynamic type, which makes the static casts below valid. A class
        // derived from Image or Text would match neither branch and would not be drawn.
        const std::type_info& type = typeid(*comp);
        if (type == typeid(Image)) {
            if (comp->isActiveAndEnabled()) DrawImage(n, *static_cast<const Image*>(comp));
        } else if (type == typeid(Text)) {
            if (comp->isActiveAndEnabled()) DrawText(n, *static_cast<const Text*>(comp));
        }
    }
}

// Makes the last command match the node's space and scissor, reusing it where possible. It must
// run before any Vertex call for the node, since Vertex writes to commands.back() without checking
// for an empty list.
void UiBatch::UseState(const UiNode& n) {
    UiDrawCommand want;
    want.World = worldSpace;
    // World canvases are not clipped: masks are a screen-space tool.
    if (!worldSpace && n.clipped) {
        want.Scissor = true;
        const Rect& r = n.clipRect;
        // The minimum rounds down and the maximum rounds up, so partly covered pixels stay
        // visible. At scale 1.5, x from 10.2 to 20.2 gives 15.3 to 30.3, hence start 15 and width
        // 16. An inverted rect ends up with size 0.
        want.ScissorX = static_cast<int>(std::floor(r.Min.x * scale));
        want.ScissorY = static_cast<int>(std::floor(r.Min.y * scale));
        want.ScissorWidth = std::max(0, static_cast<int>(std::ceil(r.Max.x * scale)) - want.ScissorX);
        want.ScissorHeight = std::max(0, static_cast<int>(std::ceil(r.Max.y * scale)) - want.ScissorY);
    }
    if (!commands.empty()) {
        const UiDrawCommand& last = commands.back();
        // Scissor numbers matter only when scissoring is on. Only the last command is compared,
        // because merging with an earlier one would change the drawing order.
        const bool same =
            last.World == want.World && last.Scissor == want.Scissor &&
            (!want.Scissor ||
             (last.ScissorX == want.ScissorX && last.ScissorY == want.ScissorY &&
              last.ScissorWidth == want.ScissorWidth && last.ScissorHeight == want.ScissorHeight));
        if (same) return;
        // A command can stay empty when an image has zero fill or its quads are cut away entirely.
        // It is overwritten here, so no empty draw is left between two others.
        if (last.VertexCount == 0) {
            commands.back() = want;
            commands.back().FirstVertex = static_cast<std::uint32_t>(vertices.size());
            return;
        }
    }
    want.FirstVertex = static_cast<std::uint32_t>(vertices.size());
    commands.push_back(want);
}

// Takes a point from the node's local space to canvas space, then to world space or scaled screen
// space.
void UiBatch::Vertex(const UiNode& n, Vec2 local, Vec2 uv, std::uint32_t color, std::uint32_t mode) {
    const Vec2 c = n.layout.ToCanvas.Apply(local);
    UiVertex v;
    v.Position = worldSpace ? origin + axisX * c.x + axisY * c.y : Vec3(c * scale, 0.0f);
    v.Uv = uv;
    v.Color = color;
    v.Mode = mode;
    vertices.push_back(v);
    ++commands.back().VertexCount;
}

void UiBatch::Quad(const UiNode& n, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, const Rect& cut, std::uint32_t color,
                   std::uint32_t mode) {
    const Vec2 lo = glm::max(a, cut.Min), hi = glm::min(b, cut.Max);
    // Passing this test also proves b is greater than a on both axes, so the divisions below never
    // meet a zero size.
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    const Vec2 size = b - a;
    const Vec2 t0((lo.x - a.x) / size.x, (lo.y - a.y) / size.y);
    const Vec2 t1((hi.x - a.x) / size.x, (hi.y - a.y) / size.y);
    const Vec2 u0 = Lerp(ua, ub, t0), u1 = Lerp(ua, ub, t1);
    // Two triangles without an index buffer, both wound the same way and sharing the diagonal from
    // lo to hi.
    Vertex(n, lo, u0, color, mode);
    Vertex(n, {hi.x, lo.y}, {u1.x, u0.y}, color, mode);
    Vertex(n, hi, u1, color, mode);
    Vertex(n, lo, u0, color, mode);
    Vertex(n, hi, u1, color, mode);
    Vertex(n, {lo.x, hi.y}, {u0.x, u1.y}, color, mode);
}

void UiBatch::Triangle(const UiNode& n, const Vec2 p[3], const Vec2 uv[3], std::uint32_t color) {
    for (int i = 0; i < 3; ++i) Vertex(n, p[i], uv[i], color, MODE_SPRITE);
}

// Needs a non-null atlas, which Build checks before any drawing. The list of unknown names is not
// cleared between frames, so a missing sprite is not logged again each frame.
const SpriteInfo& UiBatch::SpriteOrWhite(const std::string& name) {
    if (name.empty()) return sprites->White();
    if (const SpriteInfo* s = sprites->Find(name)) return *s;
    if (std::find(unknownSprites.begin(), unknownSprites.end(), name) == unknownSprites.end()) {
        unknownSprites.push_back(name);
        Log::Info("ui: no sprite named '{}' in the atlas; drawing plain colour", name);
    }
    return sprites->White();
}

void UiBatch::DrawImage(const UiNode& n, const Image& image) {
    const Color color = image.FinalColor();
    if (color.a * n.alpha <= 0.0f) return;
    ++stats.images;
    const std::uint32_t packed = Pack(color, n.alpha);
    const SpriteInfo& sprite = SpriteOrWhite(image.sprite());
    Rect r = n.layout.LocalRect;
    // An empty rect must stop here, because the radial path divides by the rect's size.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    if (image.preserveAspect()) {
        // Every sprite is square: fit the largest square, centred.
        const float side = std::min(r.Width(), r.Height());
        const Vec2 c = r.Center();
        // A rect from (0, 0) to (200, 100) becomes (50, 0) to (150, 100).
        r = {c - Vec2(side * 0.5f), c + Vec2(side * 0.5f)};
    }
    UseState(n);
    const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    const FillMethod method = image.fillMethod();
    if (method != FillMethod::None && fill <= 0.0f) return;

    // A full radial fill falls through to the ordinary path. A partial one returns from this block
    // and stretches the sprite whole, without nine-slicing.
    if (method == FillMethod::Radial && fill < 1.0f) {
        // A fan from the centre over the swept part of the rect, starting at the top.
        const Vec2 c = r.Center(), h = r.Size() * 0.5f;
        const float sweep = fill * 2.0f * math::PI;
        // With y up, angles grow anticlockwise, so a clockwise sweep runs negative. Offsets are
        // measured along the sweep and stay positive either way.
        const float dir = image.fillClockwise() ? -1.0f : 1.0f;
        const float start = math::PI * 0.5f;
        // Room for the start, at most four corners and the end of the sweep.
        float offsets[6];
        int count = 0;
        offsets[count++] = 0.0f;
        // Each corner inside the sweep needs its own fan point, or the triangle spanning it would
        // cut the corner off.
        const Vec2 corners[4] = {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}};
        float cornerOffsets[4];
        int cornerCount = 0;
        for (const Vec2& k : corners) {
            float delta = (std::atan2(k.y, k.x) - start) * dir;
            // Adding two full turns makes the value positive before fmod, which keeps the sign of
            // its input. In a square filled clockwise to 0.25, the top right corner gives pi/4 and
            // is kept below the sweep of pi/2; the top left gives 7pi/4 and is dropped. The result
            // is two triangles.
            delta = std::fmod(delta + 4.0f * math::PI, 2.0f * math::PI);
            if (!(delta > 0.0f && delta < sweep)) continue;
            // Insertion into the (at most four) sorted offsets.
            int at = cornerCount++;
            for (; at > 0 && cornerOffsets[at - 1] > delta; --at) cornerOffsets[at] = cornerOffsets[at - 1];
            cornerOffsets[at] = delta;
        }
        for (int i = 0; i < cornerCount; ++i) offsets[count++] = cornerOffsets[i];
        offsets[count++] = sweep;
        auto edgePoint = [&](float offset) {
            const float a = start + dir * offset;
            const Vec2 d(std::cos(a), std::sin(a));
            // The ray from the centre leaves the rect at whichever side it meets first. With half
            // size (50, 20) at 45 degrees, tx is about 70.7 and ty about 28.3, so the point lies
            // at (20, 20) from the centre. A direction almost parallel to a side gets a huge
            // distance and never wins.
            const float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
            const float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
            return c + d * std::min(tx, ty);
        };
        // Texture coordinates follow the position in the whole rect, so the sweep uncovers the
        // picture without distorting it.
        auto uvOf = [&](Vec2 p) {
            const Vec2 t = (p - r.Min) / r.Size();
            return Lerp(sprite.UvMin, sprite.UvMax, t);
        };
        Vec2 prev = edgePoint(offsets[0]);
        for (int i = 1; i < count; ++i) {
            const Vec2 next = edgePoint(offsets[i]);
            const Vec2 p[3] = {c, prev, next};
            const Vec2 uv[3] = {uvOf(c), uvOf(prev), uvOf(next)};
            Triangle(n, p, uv, packed);
            prev = next;
        }
        return;
    }

    // A linear fill only narrows the cut and leaves r whole, so the sprite is revealed, not
    // rescaled. At width 200 and fill 0.25 the first 50 units remain, or the last 50 when
    // reversed.
    Rect cut = r;
    if (method == FillMethod::Horizontal) {
        const float w = r.Width() * fill;
        if (image.fillReversed())
            cut.Min.x = r.Max.x - w;
        else
            cut.Max.x = r.Min.x + w;
    } else if (method == FillMethod::Vertical) {
        const float hgt = r.Height() * fill;
        if (image.fillReversed())
            cut.Min.y = r.Max.y - hgt;
        else
            cut.Max.y = r.Min.y + hgt;
    }

    if (sprite.BorderPx <= 0.0f) {
        Quad(n, r.Min, r.Max, sprite.UvMin, sprite.UvMax, cut, packed, MODE_SPRITE);
        return;
    }
    // Nine slices: corners keep their size (one canvas unit per sprite texel,
    // less when the rect is too small), edges and centre stretch.
    const float border = std::min({sprite.BorderPx, r.Width() * 0.5f, r.Height() * 0.5f});
    // This share uses the full border even when the drawn one shrank, so a small rect shows whole
    // corners scaled down. A border of 32 in a 128 texel sprite takes 0.25 of its span.
    const float uvBorder = sprite.BorderPx / static_cast<float>(sprite.SizePx);
    const Vec2 uvSpan = sprite.UvMax - sprite.UvMin;
    const float xs[4] = {r.Min.x, r.Min.x + border, r.Max.x - border, r.Max.x};
    const float ys[4] = {r.Min.y, r.Min.y + border, r.Max.y - border, r.Max.y};
    const float us[4] = {sprite.UvMin.x, sprite.UvMin.x + uvSpan.x * uvBorder,
                         sprite.UvMax.x - uvSpan.x * uvBorder, sprite.UvMax.x};
    const float vs[4] = {sprite.UvMin.y, sprite.UvMin.y + uvSpan.y * uvBorder,
                         sprite.UvMax.y - uvSpan.y * uvBorder, sprite.UvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The middle column or row vanishes when the borders meet. The cut goes to each slice,
            // so a partial fill crops the frame without moving its borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(n, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, cut,
                 packed, MODE_SPRITE);
        }
}

void UiBatch::DrawText(const UiNode& n, const Text& text) {
    // Bold text falls back to the regular font when no bold font is loaded.
    const FontFace* font = text.bold() && bold && bold->loaded() ? bold : regular;
    if (!font || !font->loaded() || text.text().empty()) return;
    const Color color = text.FinalColor();
    if (color.a * n.alpha <= 0.0f) return;
    ++stats.texts;
    const TextLayoutSettings s = TextLayoutSettings::For(text);
    const Rect& rect = n.layout.LocalRect;
    // The result and glyph list live in the shared layout object, so they must be used up before
    // the next text is laid out.
    const TextLayoutResult& result = layout.Layout(*font, text.text(), rect, s);
    const std::uint32_t packed = Pack(color, n.alpha);
    UseState(n);
    const float size = result.FontSize;
    // Practically unbounded, so Quad crops nothing: text that overflows its rect is still drawn
    // unless a scissor clips it.
    const Rect everything{Vec2(-1e30f), Vec2(1e30f)};
    // Glyph bounds are in em relative to the pen. With the pen at (10, 5), size 20 and Min (0.1,
    // -0.2), the quad starts at (12, 1).
    for (const PlacedGlyph& g : layout.Glyphs())
        Quad(n, g.Pen + g.Face->Min * size, g.Pen + g.Face->Max * size, g.Face->UvMin, g.Face->UvMax,
             everything, packed, MODE_GLYPH);
}

}  // namespace tt::render
