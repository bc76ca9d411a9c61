// ScrollRect: lets the player drag a content rect inside a viewport rect
// (staff lists, supply rows). The content never leaves the viewport: it is
// clamped so it always covers the viewport, and content smaller than the
// viewport stays pinned to its top (vertical) or left (horizontal) edge.
// After a release it glides on with decaying velocity (inertia). Moves in
// frame phase 1 (drags) and Update (inertia), on unscaled time so lists
// still scroll while the game is paused.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace tt {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    TT_COMPONENT(ScrollRect)
    void Reflect(Reflector& r) override;

    // Raised with normalizedPosition() whenever the content moves.
    Event<Vec2> OnValueChanged;

    RectTransform* content() const { return contentRect.Get(); }
    void SetContent(RectTransform* rt) { contentRect = rt; }
    // The visible window; this object's own rect when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewportRect = rt; }
    bool horizontal() const { return horizontalEnabled; }
    bool vertical() const { return verticalEnabled; }
    void SetHorizontal(bool v) { horizontalEnabled = v; }
    void SetVertical(bool v) { verticalEnabled = v; }
    bool inertia() const { return inertiaEnabled; }
    void SetInertia(bool v) { inertiaEnabled = v; }
    // Share of the glide velocity kept after one second.
    float decelerationRate() const { return deceleration; }
    void SetDecelerationRate(float r) { deceleration = math::Clamp01(r); }

    // x: 0 = left edge shown, 1 = right edge; y: 0 = bottom shown, 1 = top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Canvas units per second.
    Vec2 velocity() const { return glide; }
    void SetVelocity(Vec2 v) { glide = v; }
    void StopMovement() { glide = {0, 0}; }
    bool isDragging() const { return dragging; }

    // Moves the content by a canvas-unit offset on the enabled axes, within
    // the bounds; answers the offset actually applied.
    Vec2 ScrollBy(Vec2 canvasDelta);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;

private:
    bool Bounds(Rect& view, Rect& contentBounds) const;
    Vec2 Move(Vec2 canvasDelta, bool moveX, bool moveY);

    Ref<RectTransform> contentRect;
    Ref<RectTransform> viewportRect;
    bool horizontalEnabled = false;
    bool verticalEnabled = true;
    bool inertiaEnabled = true;
    float deceleration = 0.135f;

    bool dragging = false;
    int dragPointer = 0;
    Vec2 glide{0, 0};
    Vec2 lastContentPosition{0, 0};
};

}  // namespace tt
