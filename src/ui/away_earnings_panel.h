// AwayEarningsPanel: "WHILE YOU WERE AWAY" - the coins the tills earned
// while the game was closed, shown once as she comes back (only when there is
// something to show); a tap anywhere outside its card closes it. Built once
// from "Panels/AwayEarningsPanel"; main thread.
#pragma once
#include "engine/component_factory.h"
#include "ui/base_panel.h"
#include "ui/panel_data.h"

namespace tt {

class Text;

class AwayEarningsPanelData : public PanelData {
public:
    int Coins = 0;
};

class AwayEarningsPanel : public BasePanel {
public:
    TT_COMPONENT(AwayEarningsPanel)
    static constexpr const char* AMOUNT_FORMAT = "+{0} $";
    void Reflect(Reflector& r) override;
    void ShowPanel(PanelData* data) override;
    // Shows the panel for coins earned away; nothing for none.
    static void ShowFor(int coins);

    Ref<Text> amountText;
};

}  // namespace tt
