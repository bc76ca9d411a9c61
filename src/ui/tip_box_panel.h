// TipBoxPanel: the panel the tip box opens - its advertised reward with the
// tip box's own cool-down. Built once from "Panels/TipBoxPanel" and reused;
// main thread.
#pragma once
#include <string_view>

#include "engine/component_factory.h"
#include "ui/panel_data.h"
#include "ui/reward_panel.h"

namespace tt {

class PanelInteractable;
class IInteractor;

class TipBoxPanelData : public PanelData {
public:
    Ref<tt::PanelInteractable> PanelInteractable;
    IInteractor* Interactor = nullptr;
    Action CloseAction;
};

class TipBoxPanel : public RewardPanel {
public:
    TT_COMPONENT(TipBoxPanel)
    static constexpr std::string_view REWARD_AD_NAME = "TipBoxAdWatch";
    std::string_view RewardAdName() const { return REWARD_AD_NAME; }

    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    void OnAdWatchEnd();

private:
    Ref<tt::PanelInteractable> station;
};

}  // namespace tt
