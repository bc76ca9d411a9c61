/*
 * Connects the reward panel to an ATM and its panel station for as long as it is open. ShowPanel
 * stores both, marks the machine as showing a panel and sets up the reward; HidePanel undoes the
 * mark and ends the machine's interaction.
 */
#include "ui/atm_panel.h"

#include "economy/money_reward.h"
#include "engine/log.h"
#include "interactables/atm_interactable.h"
#include "interactables/atm_panel_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(ATMPanel)

void ATMPanel::ShowPanel(PanelData* data) {
    auto* d = dynamic_cast<ATMPanelData*>(data);
    // The check precedes every change, so a refused call leaves the machine's flag and the stored
    // references as they were.
    if (!d || !d->ATMMachine || !d->ATMPanelInteractable) {
        Log::Error("ATMPanel: shown without its ATM and panel station; it stays closed");
        return;
    }
    machine = d->ATMMachine;
    station = d->ATMPanelInteractable;
    Keep(d->Interactor, d->CloseAction);
    machine->isPanelShowing = true;
    Ref<ATMPanel> self(this);
    if (tt::MoneyReward* reward = Reward())
        reward->Init(PopupType::ATMPanel, station->cooldownFinishTime, machine->coolDownForAdd,
                     REWARD_AD_NAME, machine->baseMoney, [self] {
                         if (ATMPanel* p = self.Get()) p->OnAdWatchEnd();
                     });
    BasePanel::ShowPanel(data);
}

void ATMPanel::OnAdWatchEnd() {
    ATMInteractable* atm = machine.Get();
    // The machine's cooldown is preferred; if the machine is gone, the station's own value is
    // used.
    if (ATMPanelInteractable* s = station.Get())
        s->RecordReward(atm ? atm->coolDownForAdd : s->coolDownForAdd);
}

void ATMPanel::HidePanel() {
    // A second hide returns here, so the interaction is not ended twice.
    if (!IsVisable) return;
    if (ATMInteractable* atm = machine.Get()) {
        atm->isPanelShowing = false;
        if (IInteractor* who = Interactor()) atm->EndInteraction(who, true, {});
    }
    Close();
    BasePanel::HidePanel();
}

}  // namespace tt
