// VendingUpgradeInteractable: the spot beside a vending machine where the
// player opens the machine's upgrade panel. After the fill bar the panel
// opens; the station's interaction stays open until 3 s after the panel
// closes, so a player who keeps standing there is not shown it again at
// once. Lives on a station object of the level; main thread, game logic.
#pragma once
#include "engine/component_factory.h"
#include "interactables/interactable.h"

namespace tt {

class VendingInteractable;

class VendingUpgradeInteractable : public Interactable {
public:
    TT_COMPONENT(VendingUpgradeInteractable)
    static constexpr float END_DELAY_SECONDS = 3.0f;

    void Reflect(Reflector& r) override;

    // ---- authored ----
    Ref<VendingInteractable> vendingInteractable;

    InteractableType interactableType() const override { return InteractableType::VendingUpgrade; }
    bool showFillBar() const override { return true; }
    const std::string& GetIcon() const override;
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;

private:
    static Routine EndLater(Ref<VendingUpgradeInteractable> self, Ref<IInteractor> interactor);
    void OpenPanel(IInteractor* interactor);

    bool missingPanelLogged = false;
};

}  // namespace tt
