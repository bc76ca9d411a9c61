/*
 * Copies the fill of the main interactor's bar onto the ring of the station above this marker.
 * Every LateUpdate starts from zero and takes the bar's amount only while it fills for this very
 * station, so the ring empties by itself when she leaves.
 */
#include "interactables/beacon_marker.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/fillbar_object.h"
#include "interactables/iinteractor.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(BeaconMarker)

void BeaconMarker::Start() {
    station = GetComponentInParent<Interactable>();
    if (Image* f = fill.Get()) f->SetFillAmount(0.0f);
}

FillBarController* BeaconMarker::PlayerBar() {
    // The lookup is repeated for as long as the Ref is empty, so a player who appears later or is
    // replaced is still found.
    if (!playerBar && InteractionManager::IsAvailable())
        if (auto* main = dynamic_cast<Component*>(InteractionManager::Instance()->GetMainInteractor()))
            playerBar = main->GetComponent<FillBarController>();
    return playerBar.Get();
}

void BeaconMarker::LateUpdate() {
    Image* f = fill.Get();
    if (!f) return;
    float amount = 0.0f;
    FillBarController* bar = PlayerBar();
    Interactable* own = station.Get();
    // Both sides are compared as IInteractable pointers, the type the bar hands out.
    if (bar && own && bar->IsFilling() && bar->activeInteractable() == static_cast<IInteractable*>(own))
        if (FillbarObject* parts = bar->fillBar())
            if (Image* barFill = parts->Fillbar.Get()) amount = barFill->fillAmount();
    f->SetFillAmount(amount);
}

}  // namespace tt
