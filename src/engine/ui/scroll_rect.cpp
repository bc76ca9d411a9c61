/*
 * Scrolls a content rect by changing its anchored position, with every movement going through
 * Move(), which clamps it against the viewport. Drag events move the content directly, while
 * Update() measures the resulting speed and stores it in glide. Once the drag ends, Update()
 * spends that velocity until it decays or an edge stops it. When nothing glides, Update() still
 * calls Move() with no offset to correct content that has left its limits. All comparisons use
 * axis-aligned bounds in canvas units.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/time.h"

namespace tt {

TT_REGISTER_COMPONENT(ScrollRect)

namespace {
constexpr float STOP_SPEED = 1.0f;  // canvas units per second
constexpr float DRAG_VELOCITY_SMOOTHING = 10.0f;
}  // namespace

void ScrollRect::Reflect(Reflector& r) {
    r.Field("Content", contentRect);
    r.Field("Viewport", viewportRect);
    r.Field("Horizontal", horizontalEnabled);
    r.Field("Vertical", verticalEnabled);
    r.Field("Inertia", inertiaEnabled);
    r.Field("DecelerationRate", deceleration);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewportRect.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* c = contentRect.Get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    view = v->Layout().CanvasBounds();
    contentBounds = c->Layout().CanvasBounds();
    return true;
}

Vec2 ScrollRect::Move(Vec2 delta, bool moveX, bool moveY) {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {0, 0};
    Vec2 applied{0, 0};
    const bool axes[2] = {moveX, moveY};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float viewSize = view.Max[a] - view.Min[a];
        float size = bounds.Max[a] - bounds.Min[a];
        float wantedMin;
        if (size <= viewSize) {
            // Too small to scroll: pinned to the top (y) or the left (x).
            wantedMin = a == 1 ? view.Max[a] - size : view.Min[a];
        } else {
            // Content larger than the view must cover it at both ends. With a view from 0 to 100
            // and content 300 long starting at -50, a delta of 80 would reach 30, so it is clamped
            // to 0 and 50 is applied.
            wantedMin = std::clamp(bounds.Min[a] + delta[a], view.Max[a] - size, view.Min[a]);
        }
        applied[a] = wantedMin - bounds.Min[a];
    }
    // The idle call from Update() normally ends here, so listeners hear nothing while the content
    // rests.
    if (std::fabs(applied.x) < 1e-6f && std::fabs(applied.y) < 1e-6f) return {0, 0};

    RectTransform* c = contentRect.Get();
    // The anchored position lives in the parent's space; undo its scale and rotation.
    Affine2 parentToCanvas;
    if (RectTransform* p = c->parentRect()) parentToCanvas = p->Layout().ToCanvas;
    // An offset is a direction, not a point, so the parent's translation must not take part.
    parentToCanvas.T = {0, 0};
    Affine2 inv;
    if (!parentToCanvas.Inverse(inv)) return {0, 0};
    c->SetAnchoredPosition(c->anchoredPosition() + inv.ApplyVector(applied));
    OnValueChanged.Invoke(normalizedPosition());
    return applied;
}

Vec2 ScrollRect::ScrollBy(Vec2 canvasDelta) {
    return Move(canvasDelta, horizontalEnabled, verticalEnabled);
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {0, 1};
    Vec2 n{0, 1};
    for (int a = 0; a < 2; ++a) {
        float range = (bounds.Max[a] - bounds.Min[a]) - (view.Max[a] - view.Min[a]);
        // An axis with nothing to scroll keeps its default, left for x and top for y, which also
        // avoids dividing by zero.
        if (range > 1e-4f) n[a] = math::Clamp01((view.Min[a] - bounds.Min[a]) / range);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return;
    Vec2 delta{0, 0};
    for (int a = 0; a < 2; ++a) {
        float range = (bounds.Max[a] - bounds.Min[a]) - (view.Max[a] - view.Min[a]);
        if (range <= 0) continue;
        // With a view from 0 to 100 and content 300 long, the range is 200, so 1 puts the
        // content's minimum at -200 and its top meets the view's top.
        float wantedMin = view.Min[a] - math::Clamp01(n[a]) * range;
        delta[a] = wantedMin - bounds.Min[a];
    }
    glide = {0, 0};
    // Both axes are passed as enabled, so code can position an axis the player cannot drag.
    Move(delta, true, true);
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (dragging) return;
    dragging = true;
    dragPointer = e.PointerId;
    glide = {0, 0};
    // Without this starting point the first Update() would measure a jump from an old position as
    // speed.
    if (RectTransform* c = contentRect.Get()) lastContentPosition = c->PivotCanvasPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging || e.PointerId != dragPointer) return;
    ScrollBy(e.Delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.PointerId != dragPointer) return;
    dragging = false;
    if (!inertiaEnabled) glide = {0, 0};
}

void ScrollRect::OnDisable() {
    dragging = false;
    glide = {0, 0};
}

void ScrollRect::Update() {
    RectTransform* c = contentRect.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging) {
        // Track how fast the finger moves the content, smoothed over a few frames.
        Vec2 pos = c->PivotCanvasPosition();
        Vec2 frameVelocity = (pos - lastContentPosition) / dt;
        lastContentPosition = pos;
        // A 0.02 second frame blends in 20% of the new speed, and frames of 0.1 seconds or more
        // replace it fully. Holding still before release therefore drains the glide.
        float k = std::min(1.0f, dt * DRAG_VELOCITY_SMOOTHING);
        glide += (frameVelocity - glide) * k;
        return;
    }
    if (glm::length(glide) > STOP_SPEED) {
        Vec2 want = glide * dt;
        Vec2 got = Move(want, horizontalEnabled, verticalEnabled);
        for (int a = 0; a < 2; ++a)
            if (std::fabs(got[a] - want[a]) > 1e-3f) glide[a] = 0;  // reached an edge
        // Raising the rate to the frame time makes the decay independent of frame rate: two
        // half-second steps keep the same share as one full second.
        glide *= std::pow(deceleration, dt);
        if (!horizontalEnabled) glide.x = 0;
        if (!verticalEnabled) glide.y = 0;
    } else {
        glide = {0, 0};
        // Content that changed size or was moved by code is pulled back inside.
        Move({0, 0}, horizontalEnabled, verticalEnabled);
    }
}

}  // namespace tt
