/*
 * Carries a character through a station visit. SetDestinationPosition chooses where to stand,
 * Interact asks the station to load, Load puts the fill bar's delay before StartInteraction, and
 * the completion action then calls the station's own EndInteraction. isInteracting and
 * interactingWith describe the loaded interaction, while waitSlot is a separate claim that moves
 * from Filling on choice to Filled on load and Empty on release. Enabling and disabling both clear
 * this state and drop carried objects, because the character is reused.
 */
#include "ai/base_interactor_ai_brain_controler.h"

#include <algorithm>
#include <cmath>

#include "carry/carry_controller.h"
#include "characters/icharacter_controller.h"
#include "economy/upgrade_manager.h"
#include "engine/nav_system.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"
#include "interactables/ifill_bar_controller.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

BaseInteractorAIBrainControler::BaseInteractorAIBrainControler() {
    tmpInteractables.reserve(WORKING_LIST_CAPACITY);
}

void BaseInteractorAIBrainControler::OnEnable() {
    BaseAIBrainControler::OnEnable();
    // Only the reference is dropped. Releasing through SetWaitSloteState(Empty) would also write
    // to the slot, which another character may have claimed by now.
    waitSlot = nullptr;
    isInteracting = false;
    interactingWith = nullptr;
    ResetCarryingObjects();
}

void BaseInteractorAIBrainControler::OnDisable() {
    // Back to the pool: nothing the character held may stay claimed.
    LeaveStations();
    BaseAIBrainControler::OnDisable();
    ResetAIState();
    if (UpgradeManager::IsAvailable())
        if (ICharacterController* cc = CharacterController())
            UpgradeManager::Instance()->RemoveUpgradeToCharacter(cc);
    ResetCarryingObjects();
}

void BaseInteractorAIBrainControler::LeaveStations() {
    if (isInteracting)
        if (Interactable* station = interactingWith.Get()) station->EndInteraction(this, false, {});
    // Cleared here as well, so leaving does not depend on the station calling back into
    // EndInteraction.
    isInteracting = false;
    interactingWith = nullptr;
    SetWaitSloteState(SlotState::Empty);
}

void BaseInteractorAIBrainControler::Initialize(ICharacterController* cc) {
    BaseAIBrainControler::Initialize(cc);
    fillBarController = GetComponent<IFillBarController>();
}

void BaseInteractorAIBrainControler::ResetAIState() {
    BaseAIBrainControler::ResetAIState();
    // interactingWith and isInteracting are kept, so LeaveStations can still end a running
    // interaction after a reset.
    closestInteractable = nullptr;
}

void BaseInteractorAIBrainControler::Interact(Interactable* interactable) {
    if (!interactable) return;
    if (!interactable->LoadInteraction(this)) {
        EndInteraction(interactable);
        return;
    }
    // These are set before Load because, without a fill bar, StartInteraction runs inside Load. If
    // it finished at once, setting them afterwards would undo the reset made by EndInteraction.
    isInteracting = true;
    interactingWith = interactable;
    if (waitSlot) SetWaitSloteState(SlotState::Filled);
    ICharacterController* cc = CharacterController();
    const float seconds = cc ? cc->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
    Load(interactable, seconds, interactable->GetIcon());
}

void BaseInteractorAIBrainControler::Load(Interactable* interactable, float interactionTimeSeconds,
                                          std::string_view icon) {
    // Both callbacks can run after a delay, so they hold references and do nothing if the
    // character or the station is gone by then.
    Ref<BaseInteractorAIBrainControler> self = this;
    Ref<Interactable> target = interactable;
    Action done = [self, target] {
        if (!self || !target) return;
        target->EndInteraction(self.Get(), true, [self] { return self && self->CheckOnEnd(); });
    };
    IFillBarController* bar = fillBarController.Get();
    if (!bar || !interactable->showFillBar()) {
        interactable->StartInteraction(this, std::move(done));
        return;
    }
    bar->Show(interactionTimeSeconds, icon, interactable, [self, target, done] {
        if (self && target) target->StartInteraction(self.Get(), done);
    });
}

// The wait slot stays claimed here. This class frees it in LeaveStations, or in
// SetDestinationPosition when the next container with wait slots is a different one.
void BaseInteractorAIBrainControler::EndInteraction(Interactable* interactable) {
    closestInteractable = nullptr;
    isInteracting = false;
    if (interactingWith == interactable) interactingWith = nullptr;
    if (IFillBarController* bar = fillBarController.Get()) bar->Hide(interactable);
}

bool BaseInteractorAIBrainControler::CheckInRange(Interactable* interactable) {
    return InteractionManager::CheckInRange(transform(), interactable, true);
}

// The reference transform wins over the station's own position; a null station gives the world
// origin.
Vec3 BaseInteractorAIBrainControler::InteractionPoint(const Interactable* interactable) {
    if (!interactable) return Vec3(0.0f);
    Transform* reference = interactable->ReferenceTransform();
    return reference ? reference->Position() : interactable->transform()->Position();
}

float BaseInteractorAIBrainControler::InteractionRangeOf(const Interactable* interactable) {
    const InteractionData* data = interactable ? interactable->interactionData() : nullptr;
    return data ? data->InteractionRange : InteractionData::DEFAULT_INTERACTION_RANGE_METERS;
}

void BaseInteractorAIBrainControler::SetDestinationPosition(Interactable* interactable, bool /*canMove*/) {
    if (!interactable) return;
    auto* container = dynamic_cast<ContainerInteractable*>(interactable);
    if (container && container->isUseWaitSlot) {
        const auto& slots = container->Waitslots();
        // Asking again for the same container keeps the slot already held. A slot of another
        // container is released first, so a character never holds two. If no slot is empty,
        // waitSlot stays null and the code falls through to the point around the station.
        const bool ours =
            std::any_of(slots.begin(), slots.end(), [&](const Ref<WaitSlot>& s) { return s == waitSlot; });
        if (waitSlot && !ours) SetWaitSloteState(SlotState::Empty);
        if (!waitSlot) waitSlot = container->GetWaitSlotByStateType(SlotState::Empty);
        if (WaitSlot* slot = waitSlot.Get()) {
            // Marked at once, before the walk, so the next search for an Empty slot does not pick
            // this one.
            slot->slotState = SlotState::Filling;
            Vec3 spot = slot->transform()->Position();
            spot.y = 0.0f;
            destinationPos = SnapToWalkable(spot);
            return;
        }
    }
    // A random direction spreads characters around the station. With range 2, a station at (5, 0,
    // 3) and an angle of half pi, the offset is (0, 0, 1) and the spot is (5, 0, 5).
    const float angle = Random::Range(0.0f, 2.0f * math::PI);
    const Vec3 offset(std::cos(angle), 0.0f, std::sin(angle));
    Vec3 from = InteractionPoint(interactable);
    from.y = 0.0f;
    Vec3 spot = from + offset * InteractionRangeOf(interactable);
    // A station by a wall would send her round to the far side of it (the map
    // goes on outside the store): stop where the line from the station meets
    // the wall instead.
    if (World* world = World::CurrentOrNull(); world && world->Nav().HasGrid()) {
        Vec3 reached;
        // The ray starts at a walkable point near the station, and its hit replaces the spot only
        // when Raycast returns true.
        if (world->Nav().Raycast(SnapToWalkable(from), spot, reached)) spot = reached;
    }
    spot.y = 0.0f;
    destinationPos = SnapToWalkable(spot);
}

void BaseInteractorAIBrainControler::SetWaitSloteState(SlotState state) {
    WaitSlot* slot = waitSlot.Get();
    if (!slot) {
        waitSlot = nullptr;
        return;
    }
    slot->slotState = state;
    if (state == SlotState::Empty) waitSlot = nullptr;
}

void BaseInteractorAIBrainControler::ResetCarryingObjects() {
    if (CarryController* carry = GetCarryController()) carry->DropAllCarriedObjects();
}

}  // namespace tt
