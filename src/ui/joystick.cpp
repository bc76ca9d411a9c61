/*
 * Turns finger drags and movement keys into one direction, kept in input with a length of at most
 * 1, and moves the knob to match. The pointer that presses first owns the stick, and while it is
 * held Update leaves the keys alone. Either source raises OnPressed once as it takes over.
 * ResetDrag zeroes the state on each level load and each disable.
 */
#include "ui/joystick.h"

#include <cmath>

#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(Joystick)

void Joystick::Reflect(Reflector& r) {
    r.Field("HandleRange", handleRange);
    r.Field("DeadZone", deadZone);
    r.Field("AxisOptions", axisOptions);
    r.Field("SnapX", snapX);
    r.Field("SnapY", snapY);
    r.Field("Background", background);
    r.Field("Handle", handle);
    r.Field("RingFollowsPress", ringFollowsPress);
}

void Joystick::SetHandleRange(float v) {
    handleRange = std::fabs(v);
}
void Joystick::SetDeadZone(float v) {
    deadZone = std::fabs(v);
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, true) : input.x;
}
float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, false) : input.y;
}

bool Joystick::IsDraging() const {
    return glm::length(Direction()) > 0.01f;
}

// With both axes in use the angle is measured from straight up, 0 to 180 degrees. An input of
// (0.3, 0.95) lies about 17.5 degrees from up, so horizontal snaps to 0 and vertical to 1; at 45
// degrees to the upper right both give 1. With a single axis, a non-zero value becomes 1 or -1.
float Joystick::SnapFloat(float value, bool horizontalAxis) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != tt::AxisOptions::Both) return sign;
    const float len = glm::length(input);
    float angle = 0.0f;
    if (len >= 1e-15f) {
        const float c = glm::clamp(input.y / len, -1.0f, 1.0f);
        angle = glm::degrees(std::acos(c));
    }
    if (horizontalAxis) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

void Joystick::Start() {
    LevelManager::Instance()->LevelLoaded.Subscribe(this, [this] { ResetDrag(); });
    isDraggable = true;
    handleRange = std::fabs(handleRange);
    deadZone = std::fabs(deadZone);
    baseRect = GetComponent<RectTransform>();
    canvas = GetComponentInParent<Canvas>();
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");
    if (RectTransform* bg = background.Get()) bg->SetPivot({0.5f, 0.5f});
    if (RectTransform* knob = handle.Get()) {
        // Centred anchors and pivot make the anchored position an offset from the middle of the
        // knob's parent, as OnDrag and PlaceKnob expect.
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition({0, 0});
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointerHeld && e.PointerId != heldPointer) return;  // a second finger does not steer
    if (!isDraggable) {
        OnPointerUp(e);
        return;
    }
    pointerHeld = true;
    heldPointer = e.PointerId;
    keyboardDriving = false;
    // The ring has to move before OnDrag, which measures from the ring's centre; otherwise the
    // press would be read against the ring's previous place.
    if (ringFollowsPress) PlaceRingAt(e.ScreenPosition);
    OnPressed.Invoke();
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (pointerHeld && e.PointerId != heldPointer) return;
    if (!isDraggable) {
        OnPointerUp(e);
        return;
    }
    RectTransform* bg = background.Get();
    if (!bg) return;
    cam = nullptr;
    const Vec2 centre = bg->PivotScreenPosition();
    const Vec2 radius = bg->size() * 0.5f;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (radius.x <= 0.0f || radius.y <= 0.0f || scale <= 0.0f) return;
    // A push to the rim has length 1: with a radius of 64 and a canvas scale of 2, a finger 64
    // pixels right of centre gives 64 / 128 = 0.5.
    input = (e.ScreenPosition - centre) / (radius * scale);
    // The unused axis is dropped before the length is taken, so drift along it neither passes the
    // dead zone nor shortens the kept axis.
    if (axisOptions == tt::AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == tt::AxisOptions::Vertical) input.x = 0.0f;
    const float m = glm::length(input);
    HandleInput(m, m > 0.0f ? input / m : Vec2(0, 0), radius, cam);
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2, Camera*) {
    // Changes input in place: a length of 1.5 is cut to 1, one equal to the dead zone or below
    // becomes zero, and one in between passes unscaled, so the value jumps at the edge of the
    // zone.
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = {0, 0};
    }
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (pointerHeld && e.PointerId != heldPointer) return;
    pointerHeld = false;
    input = {0, 0};
    PlaceKnob();
    if (ringFollowsPress)
        if (RectTransform* bg = background.Get()) bg->gameObject()->SetActive(false);
}

void Joystick::ResetDrag() {
    pointerHeld = false;
    keyboardDriving = false;
    input = {0, 0};
    PlaceKnob();
    if (RectTransform* bg = background.Get()) bg->gameObject()->SetActive(false);
}

void Joystick::OnDisable() {
    ResetDrag();
}

void Joystick::PlaceKnob() {
    RectTransform* knob = handle.Get();
    RectTransform* bg = background.Get();
    if (knob) knob->SetAnchoredPosition(bg ? input * bg->size() * 0.5f * handleRange : Vec2(0, 0));
}

void Joystick::PlaceRingAt(Vec2 screenPx) {
    RectTransform* bg = background.Get();
    RectTransform* area = baseRect.Get();
    if (!bg || !area) return;
    Vec2 local{0, 0};
    if (!area->ScreenToLocal(screenPx, local)) return;
    // Anchored at the area's pivot, the anchored position is the area-local point itself.
    bg->SetAnchors(area->pivot(), area->pivot());
    bg->SetAnchoredPosition(local);
    bg->gameObject()->SetActive(true);
}

Vec2 Joystick::KeyboardVector() const {
    const InputState& in = World::Current().Input();
    const bool letters = !in.ArrowKeysOnly();
    Vec2 v{0, 0};
    if ((letters && in.GetKey(Key::D)) || in.GetKey(Key::Right)) v.x += 1.0f;
    if ((letters && in.GetKey(Key::A)) || in.GetKey(Key::Left)) v.x -= 1.0f;
    if ((letters && in.GetKey(Key::W)) || in.GetKey(Key::Up)) v.y += 1.0f;
    if ((letters && in.GetKey(Key::S)) || in.GetKey(Key::Down)) v.y -= 1.0f;
    if (axisOptions == tt::AxisOptions::Horizontal) v.y = 0.0f;
    if (axisOptions == tt::AxisOptions::Vertical) v.x = 0.0f;
    return v;
}

void Joystick::Update() {
    if (pointerHeld) return;
    // With dragging switched off the keys read as zero, so a keyboard move in progress ends in the
    // second branch below.
    Vec2 keys = isDraggable ? KeyboardVector() : Vec2(0, 0);
    if (keys != Vec2(0, 0)) {
        // Two keys give (1, 1), which becomes about (0.71, 0.71), so a diagonal is no stronger
        // than a single key. The dead zone is not applied to keys.
        input = glm::normalize(keys);
        // Keys taking the stick are a press like a finger's: the first move of a keyboard player counts.
        const bool started = !keyboardDriving;
        keyboardDriving = true;
        PlaceKnob();
        if (started) OnPressed.Invoke();
    } else if (keyboardDriving) {
        keyboardDriving = false;
        input = {0, 0};
        PlaceKnob();
    }
}

}  // namespace tt
