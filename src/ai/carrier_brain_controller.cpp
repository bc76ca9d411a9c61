/*
 * Moves a carrier from choosing a container to taking goods from it. SearchingProduct picks a
 * target and walks there, SearchingDestinationReached advances the state if goods remain, and
 * ReceivingProduct starts the interaction. closestInteractable carries the target between these
 * steps, and losing it sends the machine back to SearchingState.
 */
#include "ai/carrier_brain_controller.h"

#include "engine/transform.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

bool CarrierBrainController::CheckInRange(Interactable* interactable) {
    if (!interactable) return false;
    // With a station range of 2 the limit is 3.5 metres, and a distance of exactly 3.5 is already
    // out of range.
    const float reach = InteractionRangeOf(interactable) + CARRIER_REACH_METERS;
    return math::Distance(InteractionPoint(interactable), transform()->Position()) < reach;
}

void CarrierBrainController::SearchingProduct() {
    if (walking) return;
    tmpInteractables.clear();
    InteractionManager::Instance()->GetAllAvailableInteractablesInto(InteractableType::Container, {},
                                                                     tmpInteractables);
    const CharacterType type = GetCharacterType();
    std::erase_if(tmpInteractables, [type](Interactable* it) {
        auto* container = dynamic_cast<ContainerInteractable*>(it);
        return !container || !container->CanCharacterInteract(type) || container->IsEmpty();
    });
    FilterInteractables(tmpInteractables);
    float distance = InteractionManager::NO_DISTANCE;
    Interactable* target =
        InteractionManager::GetInteractableObjInRange(tmpInteractables, transform(), distance);
    if (!target) return;
    closestInteractable = target;
    SetDestinationPosition(target, true);
    // Must be reset before the arrival check below, or the handler would return at once as if this
    // search had already ended.
    isCallbackInvoked = false;
    if (CheckDestinationReached(-1.0f)) {
        StopWalking();
        SearchingDestinationReached();
        return;
    }
    Ref<CarrierBrainController> self = this;
    WalkTo(destinationPos, [self] {
        if (self) self->SearchingDestinationReached();
    });
}

void CarrierBrainController::SearchingDestinationReached() {
    if (isCallbackInvoked) return;
    isCallbackInvoked = true;
    StopWalking();
    auto* container = dynamic_cast<ContainerInteractable*>(closestInteractable.Get());
    // The container may have been emptied during the walk. The state then stays as it is, so the
    // next search can choose again.
    if (!container || container->IsEmpty()) return;
    // ReceivingProduct returns early while this flag is set, so a leftover value would block the
    // interaction.
    isInteracting = false;
    IncreaseCustomerState();
}

void CarrierBrainController::ReceivingProduct() {
    if (isInteracting) return;
    Interactable* target = closestInteractable.Get();
    if (!target) {
        isInteracting = false;
        currentState = SearchingState();
        return;
    }
    if (CheckInRange(target)) {
        Interact(target);
        return;
    }
    // Out of reach, the target is only forgotten here; the next call finds none and returns to
    // searching.
    closestInteractable = nullptr;
    isInteracting = false;
}

}  // namespace tt
