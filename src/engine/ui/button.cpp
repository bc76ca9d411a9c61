/*
 * Funnels every state change into RefreshTint, which picks one look from interactability and the
 * press flag and writes a tint only when that look differs from the last one applied. Pointer-down
 * remembers which pointer pressed, and only that pointer's release ends the press. Taps go through
 * Click, so they pass the same interactability check as a call from code.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/ui/canvas_group.h"

namespace tt {

TT_REGISTER_COMPONENT(Button)

void Button::Reflect(Reflector& r) {
    r.Field("Interactable", interactableValue);
    r.Field("TargetGraphic", target);
    r.Field("NormalColor", normal);
    r.Field("PressedColor", pressedTint);
    r.Field("DisabledColor", disabled);
}

void Button::SetInteractable(bool v) {
    interactableValue = v;
    if (!v) pressed = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return interactableValue && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Button::SetTargetGraphic(Graphic* g) {
    // The outgoing graphic gets a white tint back, otherwise it would stay multiplied by the last
    // state colour.
    if (Graphic* old = target.Get(); old && old != g) old->SetTint(Color::White());
    target = g;
    // Unset matches no wanted look, so the new graphic is tinted even when the button's state has
    // not changed.
    applied = Look::Unset;
    RefreshTint();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    OnClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed = true;
    pressPointer = e.PointerId;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Interactability is not asked here: a press must end even if a group locked the button
    // meanwhile. With pointer 1 holding, a release of pointer 2 changes nothing.
    if (!pressed || e.PointerId != pressPointer) return;
    pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Awake() {
    if (!target) target = GetComponent<Graphic>();
}

void Button::OnEnable() {
    pressed = false;
    applied = Look::Unset;
    RefreshTint();
}

void Button::OnDisable() {
    pressed = false;
    RefreshTint();
}

void Button::Update() {
    RefreshTint();
}

void Button::RefreshTint() {
    Look want = !IsInteractable() ? Look::Disabled : pressed ? Look::Pressed : Look::Normal;
    if (want == applied) return;
    Graphic* g = target.Get();
    // Returns before applied is updated, so the tint is tried again on later calls until a graphic
    // exists.
    if (!g) return;
    applied = want;
    g->SetTint(want == Look::Disabled ? disabled : want == Look::Pressed ? pressedTint : normal);
}

}  // namespace tt
