// Joystick: the on-screen stick the player drags to walk. The component sits
// on a touch area (a large transparent Image); the ring (background) and the
// knob (handle) are children of it. Direction() is zero while untouched and
// at most of unit length. On the desktop the arrow keys and WASD feed the same
// Direction while no pointer presses it. Lives inside the gameplay panel for
// the whole run; pointer calls arrive in frame phase 1, the keyboard is read
// in Update, the brain reads Direction() in FixedUpdate.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflector.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace tt {

class Camera;
class Canvas;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
TT_ENUM_NAMES(AxisOptions, {0, "Both"}, {1, "Horizontal"}, {2, "Vertical"});

// Variants of the stick's placement; only Fixed is used by the game.
enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };
TT_ENUM_NAMES(JoystickType, {0, "Fixed"}, {1, "Floating"}, {2, "Dynamic"});

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    TT_COMPONENT(Joystick)
    void Reflect(Reflector& r) override;

    // Raised by every accepted press, before the press is read as a drag, and
    // when the movement keys take the stick. The tutorial subscribes here to
    // re-check its running step.
    Event<> OnPressed;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float v);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float v);
    tt::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(tt::AxisOptions v) { axisOptions = v; }
    bool IsDraggable() const { return isDraggable; }
    void SetIsDraggable(bool v) { isDraggable = v; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    void SetSnapX(bool v) { snapX = v; }
    void SetSnapY(bool v) { snapY = v; }
    bool RingFollowsPress() const { return ringFollowsPress; }
    void SetRingFollowsPress(bool v) { ringFollowsPress = v; }
    RectTransform* Background() const { return background.Get(); }
    RectTransform* Handle() const { return handle.Get(); }
    void SetBackground(RectTransform* rt) { background = rt; }
    void SetHandle(RectTransform* rt) { handle = rt; }
    // The raw input, before snapping.
    Vec2 RawInput() const { return input; }
    bool IsDraging() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // A stick must follow the finger from its first pixel.
    bool UseDragThreshold() const override { return false; }
    // Input back to zero, knob centred, ring hidden.
    void ResetDrag();

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // The dead-zone step: magnitude and normalised of the filtered input.
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* cam);

private:
    float SnapFloat(float value, bool horizontalAxis) const;
    void PlaceKnob();
    void PlaceRingAt(Vec2 screenPx);
    Vec2 KeyboardVector() const;

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    tt::AxisOptions axisOptions = tt::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    // Our layout choice: the ring jumps to where the finger lands inside the
    // touch area and shows only while pressed.
    bool ringFollowsPress = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    Ref<RectTransform> baseRect;
    bool isDraggable = false;
    Ref<Canvas> canvas;
    Camera* cam = nullptr;  // screen canvases draw without a camera
    Vec2 input{0, 0};
    bool pointerHeld = false;
    int heldPointer = 0;
    bool keyboardDriving = false;
};

}  // namespace tt
