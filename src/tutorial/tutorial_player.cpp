/*
 * Reads the player's raw-item counts from the carry controller of the main interactor, looking it
 * up afresh on each call so that no reference is kept.
 */
#include "tutorial/tutorial_player.h"

#include "carry/carry_controller.h"
#include "interactables/interaction_manager.h"

namespace tt {

namespace {
// Returns null when the interaction manager, the player or her controller is absent, which both
// callers turn into a count of 0.
CarryController* PlayerCarry() {
    if (!InteractionManager::IsAvailable()) return nullptr;
    IInteractor* player = InteractionManager::Instance()->GetMainInteractor();
    return player ? player->carryController() : nullptr;
}
}  // namespace

int TutorialPlayer::CollectedRawCount() {
    CarryController* carry = PlayerCarry();
    return carry ? carry->GetCollectedObjectCount(CollectableObjectType::Raw) : 0;
}

int TutorialPlayer::DroppedRawCount() {
    CarryController* carry = PlayerCarry();
    return carry ? carry->GetDroppedObjectCount(CollectableObjectType::Raw) : 0;
}

}  // namespace tt
