// RewardPanel: the common shell of the ATM and tip-box panels - one advertised
// reward button (MoneyReward) for the station that opened it, and that
// station's close action run once when the panel hides. Built once by
// PanelManager from its blueprint under "Panels/" and reused; main thread.
#pragma once
#include "engine/function.h"
#include "interactables/iinteractor.h"
#include "ui/base_panel.h"

namespace tt {

class MoneyReward;

class RewardPanel : public BasePanel {
public:
    void Reflect(Reflector& r) override;

    Ref<tt::MoneyReward> moneyReward;

    tt::MoneyReward* Reward() const { return moneyReward.Get(); }
    bool Busy() const override;
    IInteractor* Interactor() const { return interactor.Get(); }

protected:
    // Keeps the opener's interactor and close action (the payload lives only during Show).
    void Keep(IInteractor* who, const Action& close);
    // Detaches the reward and runs the close action, once per showing.
    void Close();

private:
    Ref<IInteractor> interactor;
    Action closeAction;
};

}  // namespace tt
