/*
 * Opens the ATM panel from a spot whose open state follows the machine's. LoadInteraction and
 * StartInteraction first copy the machine's isPanelShowing, so a panel opened elsewhere closes
 * this spot too. OpenPanel raises the machine's flag, which also stops bale collection there, and
 * lowers it again if the panel cannot be shown.
 */
#include "interactables/atm_panel_interactable.h"

#include "interactables/atm_interactable.h"
#include "interactables/station_panels.h"
#include "ui/atm_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(ATMPanelInteractable)

void ATMPanelInteractable::Reflect(Reflector& r) {
    PanelInteractable::Reflect(r);
    r.Field("AtmInteractable", atmInteractable);
}

void ATMPanelInteractable::SyncWithMachine() {
    if (ATMInteractable* atm = atmInteractable.Get()) isPanelShowing = atm->isPanelShowing;
}

// The spot's own coolDownForAdd counts only while no machine is linked.
int ATMPanelInteractable::RecordCoolDown() const {
    ATMInteractable* atm = atmInteractable.Get();
    return atm ? atm->coolDownForAdd : coolDownForAdd;
}

bool ATMPanelInteractable::LoadInteraction(IInteractor* interactor) {
    if (!atmInteractable) {
        noPanelLog.Error("{}: names no ATM; the station stays closed", InteractionId);
        return false;
    }
    SyncWithMachine();
    return PanelInteractable::LoadInteraction(interactor);
}

void ATMPanelInteractable::StartInteraction(IInteractor* interactor, Action callback) {
    SyncWithMachine();
    if (isPanelShowing) {
        // The machine's panel opened meanwhile: nothing to open here.
        FinalEndInteraction(interactor);
        return;
    }
    PanelInteractable::StartInteraction(interactor, std::move(callback));
}

void ATMPanelInteractable::OpenPanel(IInteractor* interactor) {
    ATMInteractable* atm = atmInteractable.Get();
    if (!atm) return;
    PanelInteractable::OpenPanel(interactor);
    // Raised before Show, so whatever Show runs already finds the machine waiting. A failed Show
    // must take both flags back, or machine and spot would keep refusing her with no panel open.
    atm->isPanelShowing = true;
    ATMPanelData data;
    data.ATMMachine = atm;
    data.ATMPanelInteractable = this;
    data.Interactor = interactor;
    data.CloseAction = CloseActionFor(interactor);
    if (!StationPanels::Instance()->Show(this, interactor, PopupType::ATMPanel, &data)) {
        atm->isPanelShowing = false;
        isPanelShowing = false;
        FinalEndInteraction(interactor);
    }
}

}  // namespace tt
