// SwitchSceenePanel: the cover shown while a level scene loads. Once the
// level reports it is loaded the cover stays 0.5 s more, then closes itself
// (not through PanelManager, so the next level load shows the same instance
// again). Lives under the main canvas for the run; main thread.
#pragma once
#include <cstdint>

#include "ui/base_panel.h"

namespace tt {

class SwitchSceenePanel : public BasePanel {
public:
    TT_COMPONENT(SwitchSceenePanel)
    static constexpr float HIDE_DELAY_SECONDS = 0.5f;

    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void Unsubscribe();

    std::uint32_t levelLoadedSubscription = 0;
};

}  // namespace tt
