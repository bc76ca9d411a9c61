/*
 * Works out a canvas's scale, size and root layout on demand from the window size, so a resize
 * needs no notification. In screen space the window size divided by the scale factor gives the
 * canvas size; in world space the RectTransform gives it and the scale is 1. Enabling and
 * disabling register the canvas with the UiSystem, which is also told when the sorting order
 * changes.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_system.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(Canvas)

void Canvas::Reflect(Reflector& r) {
    r.Field("RenderMode", mode);
    r.Field("SortingOrder", order);
    r.Field("ReferenceResolution", reference);
    r.Field("MatchWidthOrHeight", match);
}

void Canvas::SetSortingOrder(int value) {
    // An unchanged value leaves the UiSystem's order alone. Without a current world the new value
    // is just stored.
    if (order == value) return;
    order = value;
    if (World* w = World::CurrentOrNull()) w->Ui().MarkCanvasOrderDirty();
}

float Canvas::ComputeScaleFactor(Vec2 screenPx, Vec2 ref, float m) {
    // Zero or negative sizes have no usable logarithm. Returning 1 also keeps the divisions by the
    // scale factor finite.
    if (screenPx.x <= 0 || screenPx.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
    // Blending the two fits in log space keeps the result symmetric: a screen
    // twice as wide and half as tall as the reference scales by 1 at m = 0.5.
    float w = std::log2(screenPx.x / ref.x);
    float h = std::log2(screenPx.y / ref.y);
    m = math::Clamp01(m);
    // With a 1080 x 1920 reference, a 2160 x 1920 screen gives w = 1 and h = 0; at m = 0.5 the
    // result is 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::ScreenSize() {
    World* w = World::CurrentOrNull();
    if (!w) return {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    return {static_cast<float>(w->Input().ScreenWidth()), static_cast<float>(w->Input().ScreenHeight())};
}

float Canvas::scaleFactor() const {
    if (mode != CanvasRenderMode::ScreenSpace) return 1.0f;
    return ComputeScaleFactor(ScreenSize(), reference, match);
}

Vec2 Canvas::size() const {
    return RootLayout().LocalRect.Size();
}

Vec3 Canvas::CanvasToWorld(Vec2 p) const {
    // The fourth component is 1 so that the matrix's translation applies to the point.
    return Vec3(transform()->LocalToWorldMatrix() * Vec4(p.x, p.y, 0.0f, 1.0f));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The search does not stop at the first canvas found: each higher one replaces it, so the
    // outermost wins, and a canvas with none above returns itself.
    Canvas* found = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

RectLayout Canvas::RootLayout() const {
    RectTransform* rt = rectTransform();
    Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f, 0.5f);
    RectLayout out;
    if (mode == CanvasRenderMode::ScreenSpace) {
        // The screen canvas is driven by the window: its rect is the whole
        // screen and its bottom-left corner is the canvas origin.
        Vec2 s = ScreenSize() / scaleFactor();
        // Example: a 2160 x 3840 window at scale 2 gives s = 1080 x 1920. With a centred pivot the
        // rect runs from (-540, -960) to (540, 960), and the shift by (540, 960) puts its
        // bottom-left corner at (0, 0).
        out.LocalRect = {-s * pivot, s * (Vec2(1, 1) - pivot)};
        out.ToCanvas = Affine2::Translation(s * pivot);
    } else {
        // ToCanvas keeps its default here; a canvas without a RectTransform counts as 100 x 100
        // units.
        Vec2 s = rt ? rt->sizeDelta() : Vec2(100, 100);
        out.LocalRect = {-s * pivot, s * (Vec2(1, 1) - pivot)};
    }
    return out;
}

void Canvas::OnEnable() {
    World::Current().Ui().RegisterCanvas(this);
}

void Canvas::OnDisable() {
    World::Current().Ui().UnregisterCanvas(this);
}

}  // namespace tt
