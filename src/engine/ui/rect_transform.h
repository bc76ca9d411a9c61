// RectTransform: the 2D layout of a UI object inside its parent's rect
// (anchors, pivot, anchored position, size delta). It sits next to the
// object's Transform, which still contributes its local scale, its rotation
// about Z and an x/y offset (so transform tweens move UI too); reparent UI
// objects with worldPositionStays = false. Layout is computed on demand from
// the parents and never cached, so it may be read from any frame phase.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/ui/ui_geometry.h"

namespace tt {

class Canvas;

class RectTransform final : public Component {
public:
    TT_COMPONENT(RectTransform)
    void Reflect(Reflector& r) override;

    // Authored layout. Anchors and pivot are fractions of the parent's rect
    // (0,0 = bottom-left); positions and sizes are canvas units.
    const Vec2& anchorMin() const { return anchorMinValue; }
    const Vec2& anchorMax() const { return anchorMaxValue; }
    const Vec2& pivot() const { return pivotValue; }
    const Vec2& anchoredPosition() const { return anchoredPositionValue; }
    const Vec2& sizeDelta() const { return sizeDeltaValue; }
    void SetAnchorMin(Vec2 v) { anchorMinValue = v; }
    void SetAnchorMax(Vec2 v) { anchorMaxValue = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMinValue = min;
        anchorMaxValue = max;
    }
    void SetPivot(Vec2 v) { pivotValue = v; }
    void SetAnchoredPosition(Vec2 v) { anchoredPositionValue = v; }
    void SetSizeDelta(Vec2 v) { sizeDeltaValue = v; }
    // Fills the parent exactly (full-screen panels, backgrounds).
    void StretchToParent();
    // Makes the rect this big under the current parent, whatever the anchors.
    void SetSize(Vec2 size);

    // Computed layout.
    RectLayout Layout() const;
    // Layout of this rect placed inside a parent's layout (used by the canvas walk).
    RectLayout LayoutIn(const RectLayout& parent) const;
    Rect rect() const { return Layout().LocalRect; }
    Vec2 size() const { return Layout().LocalRect.Size(); }
    // Nearest ancestor RectTransform (objects without one in between are skipped).
    RectTransform* parentRect() const;
    // The outermost canvas this object belongs to, or null.
    Canvas* canvas() const;

    void GetCanvasCorners(Vec2 out[4]) const { Layout().CanvasCorners(out); }
    // Screen canvases: window pixels (z = 0). World canvases: world space.
    // Without a canvas: canvas units.
    void GetWorldCorners(Vec3 out[4]) const;
    Vec2 PivotCanvasPosition() const { return Layout().ToCanvas.T; }
    Vec2 PivotScreenPosition() const;
    // Window-pixel bounds (screen canvases).
    Rect ScreenRect() const;
    // True when a window-pixel point lies inside the rect (screen canvases only).
    bool Contains(Vec2 screenPoint) const;
    // Window pixels to this rect's local space (pivot at the origin); false
    // when the rect is degenerate or not on a screen canvas.
    bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;

    // The RectTransform of an object, added when missing.
    static RectTransform* Ensure(GameObject* go);

private:
    Vec2 anchorMinValue{0.5f, 0.5f};
    Vec2 anchorMaxValue{0.5f, 0.5f};
    Vec2 pivotValue{0.5f, 0.5f};
    Vec2 anchoredPositionValue{0, 0};
    Vec2 sizeDeltaValue{100, 100};
};

}  // namespace tt
