/*
 * Writes the coins earned away into the panel's text and opens the panel through PanelManager.
 */
#include "ui/away_earnings_panel.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(AwayEarningsPanel)

void AwayEarningsPanel::Reflect(Reflector& r) {
    BasePanel::Reflect(r);
    r.Field("AmountText", amountText);
}

void AwayEarningsPanel::ShowPanel(PanelData* data) {
    const auto* away = dynamic_cast<AwayEarningsPanelData*>(data);
    // A null payload or one of another type shows as 0; the text is set before the base opens the
    // panel.
    if (Text* text = amountText.Get()) text->SetText(fmt::format(AMOUNT_FORMAT, away ? away->Coins : 0));
    BasePanel::ShowPanel(data);
}

void AwayEarningsPanel::ShowFor(int coins) {
    // Negative amounts are dropped just like zero.
    if (coins <= 0 || !PanelManager::IsAvailable()) return;
    AwayEarningsPanelData data;
    data.Coins = coins;
    PanelManager::Instance()->Show(PopupType::AwayEarningsPanel, &data);
}

}  // namespace tt
