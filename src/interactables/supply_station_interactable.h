// SupplyStationInteractable: the supply desk. Standing at it opens the
// supply panel (once while it stays open); the station then ends the
// interaction and loads again while the player stays. A game without a
// supply panel to show keeps the desk closed: no fill bar that leads nowhere.
// Can be revealed with a camera visit and an elastic grow from authored
// events. Scene component.
#pragma once
#include "core/optional.h"
#include "engine/component_factory.h"
#include "engine/log_once.h"
#include "interactables/interactable.h"

namespace tt {

class SupplyStationInteractable : public Interactable {
public:
    TT_COMPONENT(SupplyStationInteractable)
    static constexpr float SHOW_CAMERA_WAIT_SECONDS = 2.0f;

    InteractableType interactableType() const override { return InteractableType::SupplyStation; }
    // Refused while no supply panel can be shown.
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void ShowInteractableObjectWithAnim();

    Optional<Vec3> defaultScale;

private:
    LogOnce noPanelLog;
};

}  // namespace tt
