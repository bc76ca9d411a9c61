// VendingPanelData: what the vending panel is opened with - the machine whose
// upgrades it sells, the character who opened it and what to do once it
// closes. Made by the upgrade station for the Show call; the panel keeps a copy.
#pragma once
#include "engine/function.h"
#include "engine/object.h"
#include "interactables/iinteractor.h"
#include "ui/panel_data.h"

namespace tt {

class VendingInteractable;

class VendingPanelData : public PanelData {
public:
    Ref<VendingInteractable> VendingMachine;
    Ref<IInteractor> Interactor;
    Action CloseAction;
};

}  // namespace tt
