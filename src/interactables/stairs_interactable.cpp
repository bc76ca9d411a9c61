/*
 * Takes the player to another floor when the fill bar completes while she faces the stairs.
 * LoadInteraction and EndInteraction both ask Sees and LeadsSomewhere, so a trip has to pass the
 * same tests at its start and at its end. The arrival point is handed to the spawn manager before
 * the level manager is told to load.
 */
#include "interactables/stairs_interactable.h"

#include "ai/spawn_manager.h"
#include "core/level_manager.h"
#include "engine/resources.h"
#include "interactables/interactor_sight.h"

namespace tt {

TT_REGISTER_COMPONENT(StairsInteractable)

void StairsInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("GoingLevel", GoingLevel);
    r.Field("SeeArea", SeeArea);
}

bool StairsInteractable::Sees(IInteractor* interactor) {
    GameObject* area = SeeArea.Get();
    canInteractorSee = InteractorSight::Sees(interactor, area, InteractorSight::HasTriggerCollider(area));
    return canInteractorSee;
}

bool StairsInteractable::LeadsSomewhere() {
    LevelManager* levels = LevelManager::Instance();
    // The level is looked up on each call, but the answer about its scene is kept from the first
    // one, so it belongs to the GoingLevel set at that time.
    const Level* level = levels->Collection() ? levels->Collection()->FindById(GoingLevel) : nullptr;
    if (!level) {
        unknownLevelLog.Error("{}: the stairs lead to level {}, which does not exist; they stay closed",
                              InteractionId, GoingLevel);
        return false;
    }
    // Asked once: the files do not change while the game runs.
    if (leadsToScene < 0) leadsToScene = LevelCollection::HasScene(*level) ? 1 : 0;
    if (leadsToScene == 0) {
        unknownLevelLog.Error(
            "{}: the stairs lead to level {}, whose scene '{}' does not exist; they stay closed",
            InteractionId, GoingLevel, level->SceneName);
        return false;
    }
    return true;
}

bool StairsInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    if (!Sees(interactor) || !LeadsSomewhere()) return false;
    isBroken = false;
    return Interactable::LoadInteraction(interactor);
}

void StairsInteractable::EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck) {
    isBroken = true;
    // Read before FinalEndInteraction, because that call ends the very state being asked about.
    const bool wasLoaded = IsLoadedFor(interactor);
    FinalEndInteraction(interactor);
    // The bar ran out while she turned away (still in range): she stays on this floor.
    if (!isCompleted || !wasLoaded || !Sees(interactor) || !LeadsSomewhere()) return;
    // Must come before LoadLevel: ArrivalPoint compares GoingLevel with the level that is still
    // active.
    SpawnManager::Instance()->SaleswomanSpawnPointType = ArrivalPoint();
    LevelManager::Instance()->LoadLevel(GoingLevel);
}

SpawnPointType StairsInteractable::ArrivalPoint() const {
    LevelManager* levels = LevelManager::Instance();
    // Going from order 1 to order 2 gives the descending-ladder point, going from 2 to 1 the
    // ascending one; equal orders also give the ascending one.
    return levels->GetActiveLevelOrder() < levels->GetOrderByLevelId(GoingLevel)
               ? SpawnPointType::DescendingLadderSpawnPoint
               : SpawnPointType::AscendingLadderSpawnPoint;
}

}  // namespace tt
