/*
 * Turns anchors, pivot, size and offsets into a local rect plus a map to canvas units. Layout()
 * climbs the parent rects until a root canvas or a free-standing rect ends the recursion, and
 * LayoutIn() then places each rect inside the one above it. Corners, screen bounds and point tests
 * all start from that result and convert through the outermost canvas. Setters only store values,
 * so the next read shows a change without an update call.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace tt {

TT_REGISTER_COMPONENT(RectTransform)

namespace {

float RotationAboutZ(const Quat& q) {
    // An identity rotation gives exactly zero, which lets Affine2::Trs skip the sine and cosine.
    if (q.w >= 1.0f - 1e-7f) return 0.0f;
    Vec3 x = q * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

}  // namespace

void RectTransform::Reflect(Reflector& r) {
    r.Field("AnchorMin", anchorMinValue);
    r.Field("AnchorMax", anchorMaxValue);
    r.Field("Pivot", pivotValue);
    r.Field("AnchoredPosition", anchoredPositionValue);
    r.Field("SizeDelta", sizeDeltaValue);
}

void RectTransform::StretchToParent() {
    anchorMinValue = {0, 0};
    anchorMaxValue = {1, 1};
    anchoredPositionValue = {0, 0};
    sizeDeltaValue = {0, 0};
}

void RectTransform::SetSize(Vec2 wanted) {
    Vec2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // The anchors already span part of the parent, so only the rest is stored: with a parent 400
    // wide and anchors at 0 and 0.5, a wanted width of 300 stores 100.
    sizeDeltaValue = wanted - (anchorMaxValue - anchorMinValue) * parentSize;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The climb has no early exit, so a canvas further up replaces a nested one.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const Rect& pr = parent.LocalRect;
    Vec2 psize = pr.Size();
    Vec2 aMin = pr.Min + psize * anchorMinValue;
    Vec2 aMax = pr.Min + psize * anchorMaxValue;
    // With a parent spanning -200 to 200, both anchors and the pivot at 0.5 and a size delta of
    // 100, the anchors meet at 0 and the local rect spans -50 to 50.
    Vec2 ownSize = (aMax - aMin) + sizeDeltaValue;
    Vec2 reference = aMin + (aMax - aMin) * pivotValue;
    const Transform* t = transform();
    Vec3 offset = t->LocalPosition();
    Vec2 pivotPos = reference + anchoredPositionValue + Vec2(offset.x, offset.y);
    Vec3 scale = t->LocalScale();

    RectLayout out;
    out.LocalRect = {-ownSize * pivotValue, ownSize * (Vec2(1, 1) - pivotValue)};
    out.ToCanvas =
        parent.ToCanvas * Affine2::Trs(pivotPos, RotationAboutZ(t->LocalRotation()), {scale.x, scale.y});
    return out;
}

RectLayout RectTransform::Layout() const {
    // Only a root canvas supplies its own layout; a nested one is placed like an ordinary rect.
    if (auto* own = GetComponent<Canvas>(); own && own->isRootCanvas()) return own->RootLayout();
    if (RectTransform* p = parentRect()) return LayoutIn(p->Layout());
    // A free-standing rect: laid out against a zero-sized parent at the origin.
    return LayoutIn(RectLayout{});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Vec2 c[4];
    GetCanvasCorners(c);
    Canvas* cv = canvas();
    for (int i = 0; i < 4; ++i) {
        if (!cv) {
            out[i] = Vec3(c[i], 0);
        } else if (cv->isScreenSpace()) {
            out[i] = Vec3(cv->CanvasToScreen(c[i]), 0);
        } else {
            out[i] = cv->CanvasToWorld(c[i]);
        }
    }
}

Vec2 RectTransform::PivotScreenPosition() const {
    Vec2 p = PivotCanvasPosition();
    Canvas* cv = canvas();
    return cv ? cv->CanvasToScreen(p) : p;
}

Rect RectTransform::ScreenRect() const {
    Rect r = Layout().CanvasBounds();
    Canvas* cv = canvas();
    if (!cv) return r;
    return {cv->CanvasToScreen(r.Min), cv->CanvasToScreen(r.Max)};
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
    Canvas* cv = canvas();
    if (!cv || !cv->isScreenSpace()) return false;
    Affine2 inv;
    // A rect scaled to zero has no inverse, so local keeps its old value.
    if (!Layout().ToCanvas.Inverse(inv)) return false;
    local = inv.Apply(cv->ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransform::Contains(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace tt
