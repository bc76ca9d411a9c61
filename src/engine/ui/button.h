// Button: raises OnClick when tapped (pressed and released over it) while
// interactable, and tints its target graphic with the normal, pressed or
// disabled colour. Interactable means its own flag and every CanvasGroup
// above it. Receives pointer events in frame phase 1; refreshes the tint in
// Update so a group fading the panel out greys the button at once.
#pragma once
#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace tt {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    TT_COMPONENT(Button)
    void Reflect(Reflector& r) override;

    Event<> OnClick;

    bool interactable() const { return interactableValue; }
    void SetInteractable(bool v);
    // Own flag, enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed; }
    // The graphic the state colours tint; defaults to a Graphic on the same object.
    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* g);
    const Color& normalColor() const { return normal; }
    const Color& pressedColor() const { return pressedTint; }
    const Color& disabledColor() const { return disabled; }
    void SetNormalColor(const Color& c) { normal = c; }
    void SetPressedColor(const Color& c) { pressedTint = c; }
    void SetDisabledColor(const Color& c) { disabled = c; }

    // Clicks as a tap would (keyboard shortcuts, the autopilot); false when not interactable.
    bool Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Look { Unset, Normal, Pressed, Disabled };
    void RefreshTint();

    bool interactableValue = true;
    Ref<Graphic> target;
    Color normal = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed = false;
    int pressPointer = 0;
    Look applied = Look::Unset;
};

}  // namespace tt
