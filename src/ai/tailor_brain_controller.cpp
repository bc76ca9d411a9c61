/*
 * Drives the tailor through one errand at a time. Decide reads what she carries and how full the
 * machine's two trays are, and Begin records the chosen state and station. Errand then walks her
 * there and calls Interact on later ticks. EndInteraction either renews the exchange at the same
 * station or returns her to Decide. The walking and isInteracting flags gate each tick, so nothing
 * new starts while a walk or a station is still busy with her.
 */
#include "ai/tailor_brain_controller.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "characters/icharacter_controller.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "expansion/staff_service.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(TailorBrainController)

namespace {

int ProductOf(const Interactable* station) {
    // A missing station or missing data gives -1, an id that Carried counts as zero.
    const InteractionData* data = station ? station->interactionData() : nullptr;
    return data ? data->CollectableObjectId : -1;
}

bool IsWalkState(TailorStaffState s) {
    // Only these two states change on arrival; Roll and MoveToMachine cover both the walk and the
    // taking.
    return s == TailorStaffState::GoToContainer || s == TailorStaffState::GoToManufacturer;
}

}  // namespace

TailorBrainController::TailorBrainController() {
    carriedScratch.reserve(16);
}

void TailorBrainController::AssignMachine(ManifacturerInteractable* station) {
    machine = station;
    // A machine set by hand switches the roster lookup off, even if that machine is later
    // destroyed; passing null switches it on again.
    assigned = station != nullptr;
}

ManifacturerInteractable* TailorBrainController::Machine() {
    // The lookup is repeated on each call until it finds a machine, so a station that appears late
    // is still picked up; after that the Ref serves as the cache.
    if (!machine && !assigned && StaffService::IsAvailable()) {
        const StaffData* data = StaffService::Instance()->GetStaffData(CharacterController());
        Interactable* station =
            data && !data->InteractableObjectId.empty() && InteractionManager::IsAvailable()
                ? InteractionManager::Instance()->FindInteractableById(data->InteractableObjectId)
                : nullptr;
        machine = dynamic_cast<ManifacturerInteractable*>(station);
    }
    ManifacturerInteractable* m = machine.Get();
    if (!m) {
        noMachineLog.Error("{} ('{}')", NO_MACHINE_MESSAGE, name());
        return nullptr;
    }
    // Finding the machine resets the log, so a later loss is reported again.
    noMachineLog.Clear();
    return m;
}

int TailorBrainController::Carried(int collectableId) {
    CarryController* carry = GetCarryController();
    if (!carry || collectableId < 0) return 0;
    carriedScratch.clear();
    carry->GetAllCarriedObjects(PoolType::All, carriedScratch);
    int n = 0;
    for (const CollectableObject& item : carriedScratch)
        if (item.CollectableObjectId == collectableId) ++n;
    carriedScratch.clear();
    return n;
}

ContainerInteractable* TailorBrainController::FindSource(int collectableId,
                                                         const ContainerInteractable* except) {
    ContainerInteractable* best = nullptr;
    float bestDistance = 0.0f;
    const Vec3 at = transform()->Position();
    for (Interactable* it : InteractionManager::Instance()->GetAllInteractables()) {
        if (!it || it == except || it->interactableType() != InteractableType::Container ||
            !it->IsAvailable())
            continue;
        auto* source = dynamic_cast<ContainerInteractable*>(it);
        if (!source || ProductOf(source) != collectableId ||
            !source->CanCharacterInteract(GetCharacterType()) || source->IsEmpty())
            continue;
        const float d = math::Distance(at, InteractionPoint(source));
        if (!best || d < bestDistance) best = source, bestDistance = d;
    }
    return best;
}

// Scans like FindSource but asks the filling side: she must be a listed filler, the item must
// match and there must be room. Excluding the product tray keeps her from choosing it as the shelf
// for its own products.
ContainerInteractable* TailorBrainController::FindShelf(int productId, const ContainerInteractable* except) {
    ContainerInteractable* best = nullptr;
    float bestDistance = 0.0f;
    const Vec3 at = transform()->Position();
    for (Interactable* it : InteractionManager::Instance()->GetAllInteractables()) {
        if (!it || it == except || it->interactableType() != InteractableType::Container ||
            !it->IsAvailable())
            continue;
        auto* shelf = dynamic_cast<ContainerInteractable*>(it);
        if (!shelf || !shelf->IsFiller(GetCharacterType()) || shelf->FillItemId() != productId ||
            shelf->IsFull())
            continue;
        const float d = math::Distance(at, InteractionPoint(shelf));
        if (!best || d < bestDistance) best = shelf, bestDistance = d;
    }
    return best;
}

// ---- the machine ----

void TailorBrainController::DoCurrentState() {
    if (State() == TailorStaffState::Decide)
        Decide();
    else if (currentState > static_cast<int>(TailorStaffState::SewingProduct) || currentState < 0)
        BackToDecide();
    else
        Errand();
}

// Only records the errand; the walk begins on the next tick in Errand. Resetting approaches gives
// each errand its full number of attempts.
void TailorBrainController::Begin(TailorStaffState state, Interactable* station) {
    currentState = static_cast<int>(state);
    closestInteractable = station;
    approaches = 0;
}

// Leaves nextLookTime alone, so a caller that wants an immediate new look must zero it as well.
void TailorBrainController::BackToDecide() {
    SetWaitSloteState(SlotState::Empty);
    closestInteractable = nullptr;
    dropItemId = -1;
    ResetAIState();
}

void TailorBrainController::Decide() {
    // A walk may still be under way when an errand is dropped; it has to end before a new one is
    // chosen.
    if (walking) {
        if (CheckDestinationReached(-1.0f)) StopWalking();
        return;
    }
    // Limits the scans over all interactables: after a look at 10.00 s the next comes at 10.25 s,
    // unless a finished errand or a timeout zeroes the time.
    if (Now() < nextLookTime) return;
    nextLookTime = Now() + IDLE_LOOK_SECONDS;
    ManifacturerInteractable* m = Machine();
    if (!m || !m->IsAvailable()) return;
    ContainerInteractable* raw = m->RawMaterialContainer();
    ContainerInteractable* tray = m->productContainer.Get();
    if (!raw || !tray) return;
    const int rollId = raw->FillItemId();
    const int productId = ProductOf(tray);

    // Whatever she carries goes where it belongs first.
    if (Carried(productId) > 0) {
        if (ContainerInteractable* shelf = FindShelf(productId, tray)) {
            dropItemId = productId;
            Begin(TailorStaffState::GoToContainer, shelf);
        }
        // With no shelf free she keeps the products and starts nothing else, so her hands never
        // mix them with newly fetched rolls.
        return;
    }
    if (Carried(rollId) > 0) {
        // While the raw tray is full she cannot put her rolls down, so she works the machine with
        // them still in hand.
        if (!raw->IsFull()) {
            dropItemId = rollId;
            Begin(TailorStaffState::GoToContainer, raw);
        } else if (m->CheckCanInteract()) {
            Begin(TailorStaffState::GoToManufacturer, m);
        }
        return;
    }
    // Empty-handed: sew while the machine has work, then clear the tray, then fetch rolls.
    if (tray->IsFull() && FindShelf(productId, tray)) {
        Begin(TailorStaffState::MoveToMachine, tray);
        return;
    }
    // A full tray without a free shelf falls through to here, where the machine itself says
    // whether it can still be worked.
    if (m->CheckCanInteract()) {
        Begin(TailorStaffState::GoToManufacturer, m);
        return;
    }
    // A partly filled tray waits until the machine has no work for her, which saves trips for a
    // few products.
    if (!tray->IsEmpty() && FindShelf(productId, tray)) {
        Begin(TailorStaffState::MoveToMachine, tray);
        return;
    }
    if (!raw->IsFull())
        if (ContainerInteractable* source = FindSource(rollId, raw)) Begin(TailorStaffState::Roll, source);
}

TailorStaffState TailorBrainController::WorkStateFor(TailorStaffState walking) {
    switch (walking) {
        case TailorStaffState::GoToContainer:
            return TailorStaffState::DropRoll;
        case TailorStaffState::GoToManufacturer:
            return TailorStaffState::SewingProduct;
        default:
            return walking;
    }
}

void TailorBrainController::Errand() {
    if (walking) {
        if (CheckDestinationReached(-1.0f)) StopWalking();
        return;
    }
    if (isInteracting) return;
    Interactable* target = closestInteractable.Get();
    if (!target || !target->IsAvailable()) {
        BackToDecide();
        return;
    }
    if (!CheckInRange(target)) {
        // The count rises before the test: with a limit of 3, three walks are started and the
        // fourth out-of-range check drops the errand.
        if (++approaches > MAX_APPROACHES) {
            BackToDecide();
            return;
        }
        SetDestinationPosition(target, true);
        WalkTo(destinationPos);
        return;
    }
    const TailorStaffState state = State();
    // The work state and the drop baseline must be set before Interact, because a refusing station
    // calls EndInteraction from inside that call and both are read there.
    if (IsWalkState(state)) currentState = static_cast<int>(WorkStateFor(state));
    if (State() == TailorStaffState::DropRoll) carriedAtDrop = Carried(dropItemId);
    // The station might refuse (the tray filled up meanwhile): EndInteraction sends her back to Decide.
    Interact(target);
}

void TailorBrainController::DoTimeoutState() {
    // Stood still too long with no station working for her: drop the errand and look again.
    StopWalking();
    // No EndInteraction comes on this path, so the flag is cleared by hand; left set, it would
    // make Errand return on every tick.
    isInteracting = false;
    BackToDecide();
    nextLookTime = 0.0f;
    Decide();
}

// ---- IInteractor ----

void TailorBrainController::Renew(Interactable* interactable) {
    // A refusal re-enters EndInteraction within this call. The flag makes that inner call stop
    // after the base class's work, which prevents endless recursion.
    renewing = true;
    Interact(interactable);
    renewing = false;
}

void TailorBrainController::EndInteraction(Interactable* interactable) {
    CarrierBrainController::EndInteraction(interactable);
    if (renewing) return;  // refused again: the next tick decides afresh
    auto* container = dynamic_cast<ContainerInteractable*>(interactable);
    CarryController* carry = GetCarryController();
    const TailorStaffState state = State();
    if (container && carry && (state == TailorStaffState::Roll || state == TailorStaffState::MoveToMachine)) {
        // Taking: go on while her hands have room and the station has more.
        if (!carry->CheckIsFull(CarryPointType::Hands) && !container->IsEmpty() &&
            container->CanCharacterInteract(GetCharacterType()) && CheckInRange(container)) {
            closestInteractable = container;
            Renew(container);
            // Still interacting means the station accepted the renewal; otherwise control falls
            // through to BackToDecide.
            if (isInteracting) return;
        }
    } else if (container && state == TailorStaffState::DropRoll) {
        const int left = Carried(dropItemId);
        ManifacturerInteractable* m = machine.Get();
        const bool rawTray = m && m->RawMaterialContainer() == container;
        (rawTray ? rollsDropped : productsShelved) += std::max(0, carriedAtDrop - left);
        // Moving the baseline makes a renewed drop count only its own items: from 5 carried to 2
        // left adds 3, then from 2 to 0 adds 2.
        carriedAtDrop = left;
        if (left > 0 && !container->IsFull() && CheckInRange(container)) {
            closestInteractable = container;
            Renew(container);
            if (isInteracting) return;
        }
    }
    // Sewing matches neither branch above and comes straight here; the zeroed time lets the next
    // tick choose again without the idle wait.
    BackToDecide();
    nextLookTime = 0.0f;
}

}  // namespace tt
