/*
 * Collects its SupplyTab rows in Awake, attaches them to the stock in ShowPanel and detaches them
 * in HidePanel.
 */
#include "ui/supply_panel.h"

#include "engine/game_object.h"
#include "ui/supply_tab.h"

namespace tt {

TT_REGISTER_COMPONENT(SupplyPanel)

void SupplyPanel::Awake() {
    BasePanel::Awake();
    rows.clear();
    for (SupplyTab* row : gameObject()->GetComponentsInChildren<SupplyTab>(true)) rows.emplace_back(row);
}

void SupplyPanel::ShowPanel(PanelData* data) {
    for (Ref<SupplyTab>& row : rows)
        if (SupplyTab* r = row.Get()) r->Init(r->supplyType);
    BasePanel::ShowPanel(data);
}

void SupplyPanel::HidePanel() {
    for (Ref<SupplyTab>& row : rows)
        if (SupplyTab* r = row.Get()) r->Detach();
    BasePanel::HidePanel();
}

void SupplyPanel::OnDestroy() {
    // The panel can be destroyed while it is up, without a HidePanel, so the rows are detached
    // here as well.
    for (Ref<SupplyTab>& row : rows)
        if (SupplyTab* r = row.Get()) r->Detach();
}

}  // namespace tt
