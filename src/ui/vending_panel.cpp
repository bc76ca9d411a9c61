/*
 * Presents two upgrade slots of one vending machine and passes purchases on to it. ShowPanel keeps
 * a copy of the panel data, which RefreshSlot and BuyUpgrade work from until HidePanel clears it.
 * RefreshSlot writes a slot's texts and block from the machine's current state, both on opening
 * and after a press. Closing hands control back to the machine and then runs the close action.
 */
#include "ui/vending_panel.h"

#include <fmt/format.h>

#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "interactables/vending_interactable.h"
#include "ui/upgrade_gradient.h"
#include "ui/warning_text.h"

namespace tt {

TT_REGISTER_COMPONENT(VendingPanel)

namespace {
constexpr const char* MAX_TEXT = "MAX";
const Color WARNING_BACKGROUND{0.02f, 0.05f, 0.25f, 0.85f};
}  // namespace

void VendingPanel::Reflect(Reflector& r) {
    BasePanel::Reflect(r);
    r.Field("Upgrade1Button", upgrade1Button);
    r.Field("Upgrade1NameText", upgrade1NameText);
    r.Field("Upgrade1LevelText", upgrade1LevelText);
    r.Field("Upgrade1PriceText", upgrade1PriceText);
    r.Field("Upgrade1Gradient", upgrade1Gradient);
    r.Field("Upgrade1Block", upgrade1Block);
    r.Field("Upgrade2Button", upgrade2Button);
    r.Field("Upgrade2NameText", upgrade2NameText);
    r.Field("Upgrade2LevelText", upgrade2LevelText);
    r.Field("Upgrade2PriceText", upgrade2PriceText);
    r.Field("Upgrade2Gradient", upgrade2Gradient);
    r.Field("Upgrade2Block", upgrade2Block);
}

void VendingPanel::OnEnable() {
    // Subscriptions end while the panel is hidden; it listens again each time it shows.
    if (Button* b = upgrade1Button.Get()) Listen(b->OnClick, [this] { BuyUpgrade(0); });
    if (Button* b = upgrade2Button.Get()) Listen(b->OnClick, [this] { BuyUpgrade(1); });
}

// Slot 0 gives the first set of references and any other number the second. The raw pointers are
// fetched anew on each call and are meant for immediate use; any of them may be null.
VendingPanel::SlotView VendingPanel::ViewOf(int slot) const {
    if (slot == 0)
        return {upgrade1Button.Get(),    upgrade1NameText.Get(), upgrade1LevelText.Get(),
                upgrade1PriceText.Get(), upgrade1Gradient.Get(), upgrade1Block.Get()};
    return {upgrade2Button.Get(),    upgrade2NameText.Get(), upgrade2LevelText.Get(),
            upgrade2PriceText.Get(), upgrade2Gradient.Get(), upgrade2Block.Get()};
}

void VendingPanel::ShowPanel(PanelData* data) {
    auto* vending = dynamic_cast<VendingPanelData*>(data);
    // Returning here leaves the stored data untouched and never reaches the base ShowPanel.
    if (!vending || !vending->VendingMachine) {
        Log::Error("VendingPanel: shown without a vending machine; ignored");
        return;
    }
    // Stored by value, so later presses and the closing do not depend on the caller's object.
    vendingPanelData = *vending;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        // Switches off a shine left from an earlier showing; passing true below keeps RefreshSlot
        // from lighting it again.
        UpgradeGradient::Switch(ViewOf(slot).gradient, false);
        RefreshSlot(slot, true);
    }
    BasePanel::ShowPanel(data);
}

void VendingPanel::RefreshSlot(int slot, bool firstShowing) {
    VendingInteractable* machine = vendingPanelData.VendingMachine.Get();
    if (!machine) return;
    const SlotView view = ViewOf(slot);
    // A slot with nothing more to sell returns early, so the purchase that uses up the price list
    // brings "MAX" and the block but no shine.
    if (!machine->CheckCanUpgrade(slot)) {
        if (view.price) view.price->SetText(MAX_TEXT);
        if (view.block) view.block->SetActive(true);
        return;
    }
    if (view.price) view.price->SetText(fmt::format("$ {}", machine->GetPrice(slot)));
    if (view.block) view.block->SetActive(false);
    if (view.name) view.name->SetText(machine->GetName(slot));
    // Shows the level on offer, one above the machine's own: 0 reads "Lvl 1", 2 reads "Lvl 3".
    if (view.level) view.level->SetText(fmt::format("Lvl {}", machine->GetUpgradeLevel(slot) + 1));
    if (!firstShowing) UpgradeGradient::Switch(view.gradient, true);
}

void VendingPanel::BuyUpgrade(int slot) {
    VendingInteractable* machine = vendingPanelData.VendingMachine.Get();
    if (!machine) return;
    // A press on a used-up slot only redraws it, with no money warning.
    if (!machine->CheckCanUpgrade(slot)) {
        RefreshSlot(slot, false);
        return;
    }
    const int price = machine->GetPrice(slot);
    // The machine is asked to upgrade only when the balance covers the price. If it refuses, the
    // same coin warning follows as for too little money.
    if (ExchangeService::GetValue(CurrencyType::Coin) >= price && machine->Upgrade(slot, price)) {
        RefreshSlot(slot, false);
        return;
    }
    WarningText::SetBackgroundColor(WarningTextType::DefaultWarning, WARNING_BACKGROUND);
    WarningText::ShowWarning(WarningTextType::DefaultWarning, WarningType::NotEnoughCoin, 125, true, 125,
                             1.5f, 2);
}

void VendingPanel::HidePanel() {
    // The data is moved to a local and the member cleared before any outside call. Should
    // EndInteraction or the close action lead back here, it finds no machine and no action, so
    // neither runs twice.
    VendingPanelData closing = vendingPanelData;
    vendingPanelData = VendingPanelData{};
    if (VendingInteractable* machine = closing.VendingMachine.Get()) {
        // Cleared before EndInteraction, so whatever that call runs already sees the panel as
        // closed.
        machine->isPanelShowing = false;
        BasePanel::HidePanel();
        if (IInteractor* who = closing.Interactor.Get()) machine->EndInteraction(who, true, {});
    } else {
        BasePanel::HidePanel();
    }
    if (closing.CloseAction) closing.CloseAction();
    // Leaves the parent object of each slot's button active, so a slot hidden during this showing
    // is there again at the next.
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (Button* b = ViewOf(slot).button)
            if (Transform* parent = b->transform()->parent()) parent->gameObject()->SetActive(true);
}

}  // namespace tt
