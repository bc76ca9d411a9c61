/*
 * Hands out arrows from a reusable pool each frame. LateUpdate projects every active target,
 * EdgePlacement decides whether and where an arrow is due, and ArrowAt supplies the next one,
 * growing the pool when needed. An arrow belongs to no target and may serve another one next
 * frame, so its position, turn and visibility are all set again on each use.
 */
#include "ui/off_screen_indicator.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/off_screen_indicator_target.h"

namespace tt {

TT_REGISTER_COMPONENT(OffScreenIndicator)

void OffScreenIndicator::Reflect(Reflector& r) {
    r.Field("ArrowTemplate", arrowTemplate);
    r.Field("EdgeMargin", edgeMargin);
}

void OffScreenIndicator::Awake() {
    arrows.reserve(4);
    if (RectTransform* t = arrowTemplate.Get()) {
        // The template starts hidden but is also the first arrow in the pool, so one off-screen
        // target needs no copy.
        t->gameObject()->SetActive(false);
        arrows.push_back(t);
    }
}

bool OffScreenIndicator::EdgePlacement(Vec3 p, Vec2 screen, float margin, Vec2& edge, float& degrees) {
    Vec2 point{p.x, p.y};
    const bool behind = p.z < 0.0f;
    // A point behind the camera projects mirrored through the screen centre.
    if (behind) point = screen - point;
    const bool inside = point.x >= 0.0f && point.y >= 0.0f && point.x <= screen.x && point.y <= screen.y;
    // A point behind the camera gets an arrow even if its mirrored position falls inside the
    // screen.
    if (!behind && inside) return false;
    const Vec2 centre = screen * 0.5f;
    Vec2 d = point - centre;
    // At the exact centre there is no direction to follow, so the arrow goes to the bottom edge.
    if (glm::length(d) < 1e-3f) d = {0.0f, -1.0f};
    // The floor of 1 pixel keeps the box from turning inside out when the margin exceeds half the
    // screen.
    const Vec2 half = glm::max(centre - Vec2(margin), Vec2(1.0f));
    // Each factor stretches d until it meets a side of the inset box, and the smaller one meets it
    // first. On a 1920x1080 screen with margin 90, the point (2400, 900) gives d (1440, 360), tx
    // 0.604 and ty 1.25, so the edge is (1830, 757.5). A near-zero component gets a huge factor so
    // that its side is not chosen.
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    edge = centre + d * std::min(tx, ty);
    // atan2 counts from pointing right, so 90 is taken off to count from up: a target straight to
    // the right gives -90.
    degrees = glm::degrees(std::atan2(d.y, d.x)) - 90.0f;
    return true;
}

RectTransform* OffScreenIndicator::ArrowAt(std::size_t index) {
    while (arrows.size() <= index) {
        RectTransform* t = arrowTemplate.Get();
        if (!t) return nullptr;
        GameObject* copy = Instantiate(t->gameObject(), transform());
        if (!copy) return nullptr;
        arrows.push_back(RectTransform::Ensure(copy));
    }
    return arrows[index].Get();
}

void OffScreenIndicator::LateUpdate() {
    std::size_t used = 0;
    Camera* cam = Camera::main();
    Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Vec2 screen = Canvas::ScreenSize();
    if (cam && scale > 0.0f) {
        for (const Ref<OffScreenIndicatorTarget>& ref : OffScreenIndicatorTarget::Active()) {
            OffScreenIndicatorTarget* target = ref.Get();
            if (!target || !target->isActiveAndEnabled()) continue;
            Vec2 edge;
            float degrees = 0.0f;
            const Vec3 p = cam->WorldToScreenPoint(target->transform()->Position(), screen);
            if (!EdgePlacement(p, screen, edgeMargin * scale, edge, degrees)) continue;
            RectTransform* arrow = ArrowAt(used);
            // Without a template or a copy, the remaining targets get no arrow this frame.
            if (!arrow) break;
            ++used;
            arrow->SetAnchors({0, 0}, {0, 0});
            // The edge is in window pixels from the bottom-left, matching the anchors; dividing by
            // scale gives canvas units, so 1830 pixels at scale 2 is 915.
            arrow->SetAnchoredPosition(edge / scale);
            arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
            arrow->gameObject()->SetActive(true);
        }
    }
    // Also hides every arrow when there is no main camera, since used is then still 0.
    for (std::size_t i = used; i < arrows.size(); ++i)
        if (RectTransform* a = arrows[i].Get()) a->gameObject()->SetActive(false);
}

int OffScreenIndicator::VisibleArrowCount() const {
    int n = 0;
    for (const Ref<RectTransform>& a : arrows)
        if (a && a->gameObject()->activeSelf()) ++n;
    return n;
}

RectTransform* OffScreenIndicator::Arrow(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < arrows.size()
               ? arrows[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

}  // namespace tt
