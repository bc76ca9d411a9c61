/*
 * Holds the scroll lock, the joystick freeze and the one pending close action for the panels built
 * on it. A derived panel hands the action over with TakeCloseAction when shown and calls
 * RunCloseAction when hidden.
 */
#include "ui/hr_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "tutorial/tutorial_manager.h"
#include "ui/joystick.h"
#include "ui/panel_manager.h"

namespace tt {

void HRPanel::Reflect(Reflector& r) {
    BasePanel::Reflect(r);
    r.Field("ScrollRect", scrollRect);
}

bool HRPanel::ScrollLocked() const {
    return TutorialManager::IsAvailable() && TutorialManager::Instance()->IsTutorialPlaying();
}

void HRPanel::ApplyScrollLock() {
    if (tt::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetVertical(!ScrollLocked());
        if (ScrollLocked()) scroll->StopMovement();
    }
}

void HRPanel::SetJoystickDraggable(bool draggable) {
    if (!PanelManager::IsAvailable()) return;
    if (Joystick* stick = PanelManager::Instance()->GetJoystickFromGamePlayPanel())
        stick->SetIsDraggable(draggable);
}

void HRPanel::ClearClickHandlers(std::vector<StaffButtonfUI>& buttons) {
    for (StaffButtonfUI& b : buttons)
        if (Button* button = b.staffButton.Get()) button->OnClick.Clear();
}

void HRPanel::TakeCloseAction(Action close) {
    // A desk whose showing was replaced before it hid would wait for ever otherwise.
    RunCloseAction();
    pendingClose = std::move(close);
}

void HRPanel::RunCloseAction() {
    // Moved out and cleared before the call, so an action that shows the panel again can store a
    // new one without losing it, and a second run finds nothing.
    Action close = std::move(pendingClose);
    pendingClose = nullptr;
    if (close) close();
}

}  // namespace tt
