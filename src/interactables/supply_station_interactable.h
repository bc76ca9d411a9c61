// SupplyStationInteractable: the supply desk. Standing at it opens the
// supply panel (once while it stays open); the station then ends the
// interaction and loads again while the player stays. Can be revealed with a
// camera visit and an elastic grow from authored events. Scene component.
#pragma once
#include "core/optional.h"
#include "engine/component_factory.h"
#include "interactables/interactable.h"

namespace tt {

class SupplyStationInteractable : public Interactable {
public:
    TT_COMPONENT(SupplyStationInteractable)
    static constexpr float SHOW_CAMERA_WAIT_SECONDS = 2.0f;

    InteractableType interactableType() const override { return InteractableType::SupplyStation; }
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void ShowInteractableObjectWithAnim();

    Optional<Vec3> defaultScale;
};

}  // namespace tt
