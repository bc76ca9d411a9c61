/*
 * Turns a full fill bar into an open upgrade panel for the linked machine and keeps the
 * interaction alive until that panel has closed. LoadInteraction decides who may fill the bar,
 * StartInteraction opens the panel through StationPanels, and the panel's close action starts
 * EndLater, which ends the interaction. The machine's isPanelShowing flag blocks new loads while
 * it is set.
 */
#include "interactables/vending_upgrade_interactable.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "interactables/station_panels.h"
#include "interactables/vending_interactable.h"
#include "ui/panel_manager.h"
#include "ui/vending_panel_data.h"

namespace tt {

TT_REGISTER_COMPONENT(VendingUpgradeInteractable)

void VendingUpgradeInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("VendingInteractable", vendingInteractable);
}

// Shows the linked machine's own icon, so the spot needs none; without a machine or its data the
// base class's icon stands in.
const std::string& VendingUpgradeInteractable::GetIcon() const {
    if (VendingInteractable* machine = vendingInteractable.Get())
        if (const InteractionData* data = machine->interactionData()) return data->Icon;
    return Interactable::GetIcon();
}

bool VendingUpgradeInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    VendingInteractable* machine = vendingInteractable.Get();
    if (!machine || machine->isPanelShowing) return false;
    if (!StationPanels::Instance()->MayOpen(this, interactor)) return false;
    return Interactable::LoadInteraction(interactor);
}

void VendingUpgradeInteractable::StartInteraction(IInteractor* interactor, Action) {
    // The interaction is ended by the panel's close action, not by the completion.
    OpenPanel(interactor);
}

void VendingUpgradeInteractable::OpenPanel(IInteractor* interactor) {
    VendingInteractable* machine = vendingInteractable.Get();
    if (!machine || !PanelManager::IsAvailable()) {
        // She reloads while she stands there: said once, not on every fill bar.
        if (!missingPanelLogged) Log::Error("{}: no vending machine or panel to open", InteractionId);
        missingPanelLogged = true;
        FinalEndInteraction(interactor);
        return;
    }
    // Set before Show and taken back when Show fails; left standing, it would make LoadInteraction
    // go on refusing this spot.
    machine->isPanelShowing = true;
    VendingPanelData data;
    data.VendingMachine = machine;
    data.Interactor = interactor;
    Ref<VendingUpgradeInteractable> self(this);
    Ref<IInteractor> who(interactor);
    // Both Refs are looked up again at closing time, since the station or the player may be gone
    // by then.
    data.CloseAction = [self, who] {
        if (VendingUpgradeInteractable* s = self.Get()) s->StartCoroutine(EndLater(self, who));
    };
    if (!StationPanels::Instance()->Show(this, interactor, PopupType::VendingPanel, &data)) {
        machine->isPanelShowing = false;
        FinalEndInteraction(interactor);
    }
}

Routine VendingUpgradeInteractable::EndLater(Ref<VendingUpgradeInteractable> self,
                                             Ref<IInteractor> interactor) {
    co_await WaitForSeconds(END_DELAY_SECONDS);
    VendingUpgradeInteractable* s = self.Get();
    IInteractor* who = interactor.Get();
    // During the wait she may have left, so only an interaction still loaded for her is ended.
    if (s && who && s->IsLoadedFor(who)) s->FinalEndInteraction(who);
}

}  // namespace tt
