/*
 * Turns the frame's pointer events into at most one paint request per update, however many events
 * arrived. The pressed flag and the last position outlive the frame, so a held pointer that sends
 * no new events goes on painting where it last was.
 */
#include "presentation/mouse_painter.h"

#include "engine/collider.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "presentation/paint_manager.h"
#include "presentation/paintable.h"

namespace tt {

TT_REGISTER_COMPONENT(MousePainter)

void MousePainter::Reflect(Reflector& r) {
    r.Field("Cam", cam);
    r.Field("MouseSingleClick", mouseSingleClick);
    r.Field("PaintColor", paintColor);
    r.Field("Radius", radius);
    r.Field("Strength", strength);
    r.Field("Hardness", hardness);
}

void MousePainter::Update() {
    const InputState& input = World::Current().Input();
    bool wentDown = false;
    for (const PointerEvent& e : input.FramePointerEvents()) {
        if (e.pointerId != 0) continue;  // the first finger or the mouse
        pointerPx = e.position;
        if (e.phase == PointerPhase::Down) {
            pressed = true;
            // Kept apart from pressed for a quick tap: when Down and Up arrive in one frame,
            // pressed ends false but this stays true, and the tap still paints once.
            wentDown = true;
        } else if (e.phase == PointerPhase::Up) {
            pressed = false;
        }
    }
    if (!(mouseSingleClick ? wentDown : (pressed || wentDown))) return;

    const Camera* view = cam ? cam.Get() : Camera::main();
    if (!view) return;
    Vec3 origin, direction;
    const Vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    view->ScreenPointToRay(pointerPx, screen, origin, direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, RAY_DISTANCE, LayerMask::EVERYTHING, hit)) return;
    // The object follows any hit, whether or not the collider can be painted.
    transform()->SetPosition(hit.point);
    Paintable* target = hit.collider->GetComponentInParent<Paintable>();
    if (target && target->isReady())
        PaintManager::Instance()->Paint(target, hit.point, radius, hardness, strength, paintColor);
}

// Events go unread while disabled, so a release could be missed; a flag left set would resume
// painting on enabling with no pointer held.
void MousePainter::OnDisable() {
    pressed = false;
}

}  // namespace tt
