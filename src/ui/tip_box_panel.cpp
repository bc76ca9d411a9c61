/*
 * Serves the tip box named in the payload: ShowPanel stores it, marks it as showing and sets up
 * the reward. A watched advertisement comes back through OnAdWatchEnd, which records the reward on
 * the station. HidePanel lifts the mark and runs the close action.
 */
#include "ui/tip_box_panel.h"

#include "economy/money_reward.h"
#include "engine/log.h"
#include "interactables/panel_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(TipBoxPanel)

void TipBoxPanel::ShowPanel(PanelData* data) {
    auto* d = dynamic_cast<TipBoxPanelData*>(data);
    if (!d || !d->PanelInteractable) {
        Log::Error("TipBoxPanel: shown without its tip box; it stays closed");
        return;
    }
    station = d->PanelInteractable;
    Keep(d->Interactor, d->CloseAction);
    station->isPanelShowing = true;
    // The reward keeps the callback, so it holds a Ref and does nothing once the panel is
    // destroyed.
    Ref<TipBoxPanel> self(this);
    if (tt::MoneyReward* reward = Reward())
        reward->Init(PopupType::TipBoxPanel, station->cooldownFinishTime, station->coolDownForAdd,
                     REWARD_AD_NAME, station->baseMoney, [self] {
                         if (TipBoxPanel* p = self.Get()) p->OnAdWatchEnd();
                     });
    BasePanel::ShowPanel(data);
}

void TipBoxPanel::OnAdWatchEnd() {
    if (tt::PanelInteractable* s = station.Get()) s->RecordReward(s->coolDownForAdd);
}

void TipBoxPanel::HidePanel() {
    if (!IsVisable) return;
    if (tt::PanelInteractable* s = station.Get()) s->isPanelShowing = false;
    Close();
    BasePanel::HidePanel();
}

}  // namespace tt
