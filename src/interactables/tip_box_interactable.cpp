/*
 * Opens the tip-box panel from a station and lets an authored icon take the place of the inherited
 * one.
 */
#include "interactables/tip_box_interactable.h"

#include "interactables/station_panels.h"
#include "ui/panel_manager.h"
#include "ui/tip_box_panel.h"

namespace tt {

TT_REGISTER_COMPONENT(TipBoxInteractable)

TipBoxInteractable::TipBoxInteractable() {
    kind = InteractableType::TipBox;
    popupType = PopupType::TipBoxPanel;
}

void TipBoxInteractable::Reflect(Reflector& r) {
    PanelInteractable::Reflect(r);
    r.Field("FillBarIcon", fillBarIcon);
}

const std::string& TipBoxInteractable::GetIcon() const {
    return fillBarIcon.empty() ? PanelInteractable::GetIcon() : fillBarIcon;
}

void TipBoxInteractable::OpenPanel(IInteractor* interactor) {
    PanelInteractable::OpenPanel(interactor);
    TipBoxPanelData data;
    data.PanelInteractable = this;
    data.Interactor = interactor;
    data.CloseAction = CloseActionFor(interactor);
    // Show tells whether the panel opened. If it did not, there is no open panel whose closing
    // could end the interaction, so the showing flag is cleared and the interaction ended here.
    if (!StationPanels::Instance()->Show(this, interactor, PopupType::TipBoxPanel, &data)) {
        isPanelShowing = false;
        FinalEndInteraction(interactor);
    }
}

}  // namespace tt
