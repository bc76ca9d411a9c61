/*
 * Gates and opens the supply panel for a station, and reveals the station with a camera visit and
 * a grow animation. Loading has to pass two checks, a panel that can be shown and then the consent
 * of StationPanels, before the base class takes over. Starting hands its callback to the base
 * class whether or not a panel was opened.
 */
#include "interactables/supply_station_interactable.h"

#include "characters/camera_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/station_panels.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(SupplyStationInteractable);

bool SupplyStationInteractable::LoadInteraction(IInteractor* interactor) {
    PanelManager* panels = PanelManager::Instance();
    if (!panels || !panels->CanShow(PopupType::SupplyPanel)) {
        noPanelLog.Info("{}: no supply panel to open; the desk stays closed", InteractionId);
        return false;
    }
    noPanelLog.Clear();
    if (!StationPanels::Instance()->MayOpen(this, interactor)) return false;
    return Interactable::LoadInteraction(interactor);
}

void SupplyStationInteractable::StartInteraction(IInteractor* interactor, Action callback) {
    PanelManager* panels = PanelManager::Instance();
    if (panels && !panels->IsPanelShowed(PopupType::SupplyPanel, true)) {
        PlayHaptic(interactor);
        PlayBeaconInteractEffect(interactor);
        StationPanels::Instance()->Show(this, interactor, PopupType::SupplyPanel, nullptr);
    }
    Interactable::StartInteraction(interactor, std::move(callback));
}

void SupplyStationInteractable::ShowInteractableObjectWithAnim() {
    Transform* t = transform();
    // Captured only on the first reveal, because the scale is set to zero just below: a repeat
    // during the tween would otherwise record a half-grown size as the target.
    if (!defaultScale.Enabled) {
        defaultScale.Enabled = true;
        defaultScale.Value = t->LocalScale();
    }
    t->SetLocalScale(Vec3(0.0f));
    gameObject()->SetActive(true);
    if (CameraManager* cam = CameraManager::Instance())
        cam->ShowWithCam(gameObject(), SHOW_CAMERA_WAIT_SECONDS);
    // The tween outlasts this call, so its completion looks the station up through a Ref and does
    // nothing if it is gone.
    Ref<SupplyStationInteractable> self(this);
    Tween::Scale(t, defaultScale.Value, 1.0f).SetEase(Ease::InOutElastic).SetDelay(0.5f).OnComplete([self] {
        if (SupplyStationInteractable* s = self.Get()) s->OnExpend();
    });
}

}  // namespace tt
