/*
 * Drives a worker round a loop of four states: search for a source, receive, go to a container,
 * drop. DoCurrentState runs one step of the current state; walks report back through callbacks,
 * and stations report back through EndInteraction. That method decides whether to repeat the
 * hand-over, advance, or turn to another station. closestInteractable carries the chosen station
 * from one state to the next, and DoTimeoutState clears it to get a stuck worker moving again.
 */
#include "ai/shopping_staff_brain_controller.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/collection_utility.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "expansion/staff_service.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(ShoppingStaffBrainController)

ShoppingStaffBrainController::ShoppingStaffBrainController() {
    // Reserved once so that filling the list on each container search need not allocate while it
    // stays within this capacity.
    candidates.reserve(WORKING_LIST_CAPACITY);
}

// Resolves station to interaction data to catalogue item to carry group; a gap at any link ends in
// Hands instead of a null access.
CarryPointType ShoppingStaffBrainController::GroupOf(const Interactable* interactable) {
    const InteractionData* data = interactable ? interactable->interactionData() : nullptr;
    const CollectableObjectData* item =
        data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId) : nullptr;
    return item ? CarryController::GroupOf(item->CarryPointsType) : CarryPointType::Hands;
}

// A worker without a carry controller counts as empty-handed.
bool ShoppingStaffBrainController::CarriesNothingIn(CarryPointType group) {
    CarryController* carry = GetCarryController();
    return !carry || carry->CheckIsEmpty(group);
}

// ---- the machine ----

void ShoppingStaffBrainController::DoCurrentState() {
    switch (State()) {
        case ShoppingStaffState::SearchingProduct:
            SearchingProduct();
            break;
        case ShoppingStaffState::ReceivingProduct:
            ReceivingProduct();
            break;
        case ShoppingStaffState::GoingToContainer:
            GoingToContainer();
            break;
        case ShoppingStaffState::DroppingProduct:
            DroppingProduct();
            break;
        default:
            // An unknown state value restarts the loop; the search itself begins on the next step.
            currentState = static_cast<int>(ShoppingStaffState::SearchingProduct);
            break;
    }
    lastState = State();
}

// The state is read after the base call, so the test applies to the state just entered. Only the
// two hand-over states keep their slot state; entering another resets it to Empty.
void ShoppingStaffBrainController::IncreaseCustomerState() {
    CarrierBrainController::IncreaseCustomerState();
    const ShoppingStaffState now = State();
    if (now != ShoppingStaffState::ReceivingProduct && now != ShoppingStaffState::DroppingProduct)
        SetWaitSloteState(SlotState::Empty);
}

void ShoppingStaffBrainController::SearchingProduct() {
    // No new source is chosen during a walk; the step only checks for arrival.
    if (walking) {
        if (CheckDestinationReached(-1.0f)) StopWalking();
        return;
    }
    Interactable* source = InteractionManager::Instance()->GetAvailableContainerByProductId(
        GetCharacterType(), CollectableObjectService::SUPPLY_ID);
    if (!source) {
        // Waits in this state and asks again every tick, quietly after the first time.
        noSourceLog.Error("{} ('{}')", NO_SOURCE_MESSAGE, name());
        return;
    }
    // Re-arms the message, so a later shortage is logged again.
    noSourceLog.Clear();
    closestInteractable = source;
    SetDestinationPosition(source, true);
    isCallbackInvoked = false;
    // Already standing at the source: the arrival handler is called directly, as no walk will
    // start to trigger it.
    if (CheckDestinationReached(-1.0f)) {
        StopWalking();
        SearchingDestinationReached();
        return;
    }
    // The callback may fire after this character is destroyed, so it holds a Ref and tests it
    // instead of capturing this.
    Ref<ShoppingStaffBrainController> self = this;
    WalkTo(destinationPos, [self] {
        if (self) self->SearchingDestinationReached();
    });
}

void ShoppingStaffBrainController::GoingToContainer() {
    if (walking) {
        if (CheckDestinationReached(-1.0f)) StopWalking();
        return;
    }
    // Every container full: walk on between them until one has room.
    if (!FindAndGoToContainer(true)) FindAndGoToContainer(false);
}

// Gathers supply containers this worker may fill. With checkIsFull false, full ones qualify too,
// which gives the worker somewhere to walk when there is no room anywhere.
bool ShoppingStaffBrainController::FindAndGoToContainer(bool checkIsFull) {
    tmpInteractables.clear();
    InteractionManager::Instance()->GetAllAvailableInteractablesInto(InteractableType::Container, {},
                                                                     tmpInteractables);
    // Since the scan below stops at the first container holding nothing, shuffling decides which
    // one wins when several are empty.
    ListExtensions::Shuffle(tmpInteractables);
    candidates.clear();
    const CharacterType type = GetCharacterType();
    for (Interactable* it : tmpInteractables) {
        auto* container = dynamic_cast<ContainerInteractable*>(it);
        // A container that wants anything but supply items would refuse what a stocker brings.
        if (!container || !container->IsFiller(type) ||
            container->FillItemId() != CollectableObjectService::SUPPLY_ID)
            continue;
        if (checkIsFull && container->IsFull()) continue;
        // Leaves a single candidate, so the draw below must return it: with stocks 5, 0 and 3 the
        // container at 0 is chosen, wherever it falls in the order.
        if (container->ownedItemAmount == 0) {
            candidates.clear();
            candidates.push_back(container);
            break;
        }
        candidates.push_back(container);
    }
    tmpInteractables.clear();
    if (candidates.empty()) return false;
    ContainerInteractable* target =
        candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    candidates.clear();
    closestInteractable = target;
    SetDestinationPosition(target, true);
    // Already in place, so the state advances now instead of on a walk callback.
    if (CheckDestinationReached(-1.0f)) {
        IncreaseCustomerState();
        return true;
    }
    Ref<ShoppingStaffBrainController> self = this;
    WalkTo(destinationPos, [self] {
        if (self) self->IncreaseCustomerState();
    });
    return true;
}

// A lost target sends the worker back to choose a container. Being out of range only clears the
// target, so that return happens on the following step. A running hand-over is left alone until it
// ends.
void ShoppingStaffBrainController::DroppingProduct() {
    if (isInteracting) return;
    Interactable* target = closestInteractable.Get();
    if (!target) {
        currentState = static_cast<int>(ShoppingStaffState::GoingToContainer);
        return;
    }
    if (CheckInRange(target))
        Interact(target);
    else
        closestInteractable = nullptr;
}

// A worker who stands at the source with nothing received goes back to searching; one already
// holding goods keeps the current state. The target is examined before it is cleared, because both
// the range and the carry group depend on it. The state then runs at once instead of waiting for
// the next step.
void ShoppingStaffBrainController::DoTimeoutState() {
    Interactable* target = closestInteractable.Get();
    if (target && InteractionManager::CheckInRange(transform(), target, true) &&
        State() == ShoppingStaffState::ReceivingProduct && CarriesNothingIn(GroupOf(target)))
        currentState = static_cast<int>(ShoppingStaffState::SearchingProduct);
    closestInteractable = nullptr;
    StopWalking();
    isInteracting = false;
    DoCurrentState();
}

// Spreads the staff over different products by removing stations whose product an owned staff
// member already carries. Only the Elbows group is examined, so goods held elsewhere do not count.
void ShoppingStaffBrainController::FilterInteractables(std::vector<Interactable*>& list) {
    if (!StaffService::IsAvailable()) return;
    StaffService* staff = StaffService::Instance();
    auto carriedByStaff = [staff](Interactable* it) {
        const InteractionData* data = it ? it->interactionData() : nullptr;
        if (!data) return false;
        for (const auto& [id, ref] : staff->OwnedStaffs) {
            ICharacterController* cc = ref.Get();
            CarryController* carry = cc ? cc->GetCarryController() : nullptr;
            if (carry &&
                !carry->GetAllCarriedObjectById(CarryPointType::Elbows, data->CollectableObjectId).empty())
                return true;
        }
        return false;
    };
    // The list is never filtered down to nothing: if two of three stations are covered, one
    // remains, but if all three are, all three stay.
    const bool anyLeft =
        std::any_of(list.begin(), list.end(), [&](Interactable* it) { return !carriedByStaff(it); });
    if (anyLeft) std::erase_if(list, carriedByStaff);
}

// ---- IInteractor ----

void ShoppingStaffBrainController::Renew(Interactable* interactable) {
    // The flag covers only an end reported from inside Interact. A hand-over that finishes later
    // finds it cleared and is judged in full.
    renewing = true;
    Interact(interactable);
    renewing = false;
}

void ShoppingStaffBrainController::EndInteraction(Interactable* interactable) {
    if (renewing) {
        // The station refused the renewal: leave it to the next tick or the time-out.
        CarrierBrainController::EndInteraction(interactable);
        return;
    }
    auto* container = dynamic_cast<ContainerInteractable*>(interactable);
    const CarryPointType group = GroupOf(interactable);
    CarryController* carry = GetCarryController();
    const bool empty = CarriesNothingIn(group);
    const ShoppingStaffState state = State();
    // Goods left and room in the container means another hand-over. Goods left but a full
    // container means choosing another one, with the state set back by hand because
    // IncreaseCustomerState would move on.
    if (state == ShoppingStaffState::DroppingProduct && !empty && container) {
        if (!container->IsFull()) {
            Renew(container);
            return;
        }
        CarrierBrainController::EndInteraction(interactable);
        currentState = static_cast<int>(ShoppingStaffState::GoingToContainer);
        return;
    }
    // Keeps taking while there is carrying room, permission and stock. When that stops with
    // nothing in hand, the worker searches again instead of walking to a container with no goods.
    if (state == ShoppingStaffState::ReceivingProduct && container) {
        if (carry && !carry->CheckIsFull(group) && container->CanCharacterInteract(GetCharacterType()) &&
            !container->IsEmpty()) {
            Renew(container);
            return;
        }
        if (empty) {
            CarrierBrainController::EndInteraction(interactable);
            currentState = static_cast<int>(ShoppingStaffState::SearchingProduct);
            return;
        }
    }
    // Receiving ends on full hands, an exhausted source or a station that is not a container. For
    // example, with room for 4, 2 held and the source now empty, the worker leaves with 2.
    // Dropping ends only once the group is empty.
    if (state == ShoppingStaffState::ReceivingProduct &&
        ((carry && carry->CheckIsFull(group)) || !container || container->IsEmpty()))
        IncreaseCustomerState();
    else if (state == ShoppingStaffState::DroppingProduct && empty)
        IncreaseCustomerState();
    CarrierBrainController::EndInteraction(interactable);
}

}  // namespace tt
