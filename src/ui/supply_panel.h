// SupplyPanel: the panel the supply desk opens, one SupplyTab row per colour
// of fabric roll. Every showing initialises each row with its authored colour
// (so the texts are live from the first frame) and every hiding detaches
// them, so a row follows the stock only while the panel is up. Built once
// from "Panels/SupplyPanel" and reused; main thread.
#pragma once
#include <vector>

#include "engine/component_factory.h"
#include "ui/base_panel.h"

namespace tt {

class SupplyTab;

class SupplyPanel : public BasePanel {
public:
    TT_COMPONENT(SupplyPanel)
    void Awake() override;
    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    void OnDestroy() override;

    const std::vector<Ref<SupplyTab>>& Rows() const { return rows; }

private:
    std::vector<Ref<SupplyTab>> rows;
};

}  // namespace tt
