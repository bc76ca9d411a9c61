/*
 * Ties the panel's showing to a marker component: ShowPanel takes the object from the payload and
 * sees that it carries an OffScreenIndicatorTarget, and HidePanel destroys that component.
 */
#include "ui/off_screen_indicator_panel.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "ui/off_screen_indicator_target.h"
#include "ui/panel_data.h"

namespace tt {

TT_REGISTER_COMPONENT(OffScreenIndicatorPanel)

void OffScreenIndicatorPanel::ShowPanel(PanelData* data) {
    BasePanel::ShowPanel(data);
    auto* payload = dynamic_cast<OffScreenIndicatorPanelData*>(data);
    GameObject* go = payload ? payload->TargetObject.Get() : nullptr;
    if (!go) {
        Log::Error("OffScreenIndicatorPanel: shown without a target object");
        return;
    }
    targetObject = go;
    OffScreenIndicatorTarget* t = go->GetComponent<OffScreenIndicatorTarget>();
    // An existing target is reused, so showing the same object twice does not register it twice.
    if (!t) t = go->AddComponent<OffScreenIndicatorTarget>();
    target = t;
}

void OffScreenIndicatorPanel::HidePanel() {
    BasePanel::HidePanel();
    if (OffScreenIndicatorTarget* t = target.Get()) Object::Destroy(t);
    target.Reset();
}

}  // namespace tt
