/*
 * Finds the nearest panel above it once, in Awake, and passes both presses and clicks on to
 * PanelManager to hide that panel.
 */
#include "ui/hide_parent_panel_on_click.h"

#include "engine/game_object.h"
#include "ui/base_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(HideParentPanelOnClick)

void HideParentPanelOnClick::Awake() {
    parent = GetComponentInParent<BasePanel>();
    // With no panel to close, the whole object goes, not just this component.
    if (!parent) Object::Destroy(gameObject());
}

void HideParentPanelOnClick::HideParent() {
    if (BasePanel* p = parent.Get()) PanelManager::Instance()->Hide(p);
}

void HideParentPanelOnClick::OnPointerDown(const PointerEventData&) {
    HideParent();
}
void HideParentPanelOnClick::OnPointerClick(const PointerEventData&) {
    HideParent();
}

}  // namespace tt
