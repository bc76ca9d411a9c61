// ATMPanel: the panel the ATM's panel station opens - the machine's
// advertised reward. While it is open the machine waits; when it hides, the
// player collects what the machine holds and the station ends 3 s later.
// Built once from "Panels/ATMPanel" and reused; main thread.
#pragma once
#include <string_view>

#include "engine/component_factory.h"
#include "ui/panel_data.h"
#include "ui/reward_panel.h"

namespace tt {

class ATMInteractable;
class ATMPanelInteractable;
class IInteractor;

class ATMPanelData : public PanelData {
public:
    Ref<tt::ATMInteractable> ATMMachine;
    Ref<tt::ATMPanelInteractable> ATMPanelInteractable;
    IInteractor* Interactor = nullptr;
    Action CloseAction;
};

class ATMPanel : public RewardPanel {
public:
    TT_COMPONENT(ATMPanel)
    static constexpr std::string_view REWARD_AD_NAME = "ATMAdWatch";
    std::string_view RewardAdName() const { return REWARD_AD_NAME; }

    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    void OnAdWatchEnd();

private:
    Ref<ATMInteractable> machine;
    Ref<ATMPanelInteractable> station;
};

}  // namespace tt
