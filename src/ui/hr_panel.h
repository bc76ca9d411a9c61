// HRPanel: what the hire and staff-upgrade panels share beyond BasePanel -
// the list's scroll view (locked while the tutorial runs), freezing the
// joystick while the panel is up, and the close action of the desk that
// opened it, run exactly once per showing (also when a new showing replaces
// one that never closed). Base of two panels built once by PanelManager.
#pragma once
#include <vector>

#include "engine/function.h"
#include "ui/base_panel.h"
#include "ui/staff_button_ui.h"

namespace tt {

class ScrollRect;

class HRPanel : public BasePanel {
public:
    void Reflect(Reflector& r) override;

    Ref<tt::ScrollRect> scrollRect;

    // Vertical scrolling on exactly when no tutorial runs.
    void ApplyScrollLock();
    bool ScrollLocked() const;

protected:
    static void SetJoystickDraggable(bool draggable);
    static void ClearClickHandlers(std::vector<StaffButtonfUI>& buttons);
    // Keeps this showing's close action; one left by a showing that never hid runs first.
    void TakeCloseAction(Action close);
    void RunCloseAction();

private:
    Action pendingClose;
};

}  // namespace tt
