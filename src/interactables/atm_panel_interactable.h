// ATMPanelInteractable: the spot beside an ATM that opens the ATM panel (the
// machine's advertised reward). It is closed while the machine's panel is
// open, whoever opened it, and the reward's cool-down is the machine's.
// Lives on a station object of the level next to its ATM; main thread.
#pragma once
#include "engine/component_factory.h"
#include "interactables/panel_interactable.h"

namespace tt {

class ATMInteractable;

class ATMPanelInteractable : public PanelInteractable {
public:
    TT_COMPONENT(ATMPanelInteractable)
    void Reflect(Reflector& r) override;

    // ---- authored ----
    Ref<ATMInteractable> atmInteractable;

    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void OpenPanel(IInteractor* interactor) override;

protected:
    int RecordCoolDown() const override;

private:
    // The station follows the machine's panel flag.
    void SyncWithMachine();
};

}  // namespace tt
