// VendingPanel: the screen panel that sells a vending machine's two upgrades
// (slot 0 capacity, slot 1 fee). Each slot shows the upgrade's name, next
// level and price, or "MAX" under its block once the price list is used up.
// A bought slot lights its shine. Closing it lets the player collect the
// machine and runs the station's close action. Built once by PanelManager
// from "Panels/VendingPanel"; main thread.
#pragma once
#include <array>

#include "ui/base_panel.h"
#include "ui/vending_panel_data.h"

namespace tt {

class Button;
class Text;

class VendingPanel : public BasePanel {
public:
    TT_COMPONENT(VendingPanel)
    static constexpr int SLOT_COUNT = 2;

    void Reflect(Reflector& r) override;
    void OnEnable() override;

    // ---- authored ----
    Ref<Button> upgrade1Button;
    Ref<Text> upgrade1NameText;
    Ref<Text> upgrade1LevelText;
    Ref<Text> upgrade1PriceText;
    Ref<GameObject> upgrade1Gradient;  // the shine over the slot's button
    Ref<GameObject> upgrade1Block;
    Ref<Button> upgrade2Button;
    Ref<Text> upgrade2NameText;
    Ref<Text> upgrade2LevelText;
    Ref<Text> upgrade2PriceText;
    Ref<GameObject> upgrade2Gradient;
    Ref<GameObject> upgrade2Block;

    // ---- runtime ----
    VendingPanelData vendingPanelData;

    void ShowPanel(PanelData* data) override;
    void HidePanel() override;

    void RefreshSlot(int slot, bool firstShowing);
    // Buys upgrade slot when it is on offer and the player can pay for it;
    // otherwise the not-enough-money warning.
    void BuyUpgrade(int slot);

private:
    struct SlotView {
        Button* button;
        Text* name;
        Text* level;
        Text* price;
        GameObject* gradient;
        GameObject* block;
    };
    SlotView ViewOf(int slot) const;
};

}  // namespace tt
