// CPI_ContainerInteractable: a till-like pile with a fixed grid of ready-made
// slots and a preset amount (a full stack of money waiting to be taken),
// reported to the station system as a Container. Lives on a station object
// of the level; main thread, game-logic phases.
#pragma once
#include <string>

#include "interactables/cash_register_interactable.h"

namespace tt {

class CPI_ContainerInteractable : public CashRegisterInteractable {
public:
    TT_COMPONENT(CPI_ContainerInteractable)
    void Reflect(Reflector& r) override;
    void Awake() override;

    InteractableType interactableType() const override { return InteractableType::Container; }
    bool LoadInteraction(IInteractor* interactor) override;

    // ---- authored ----
    Ref<Transform> slotParent;
    std::string slotBlueprint;  // resource path of one slot
    int xDimension = 0;
    int yDimension = 0;
    int zDimension = 0;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float zOffset = 0.0f;

protected:
    void BuildSlots() override;
};

}  // namespace tt
