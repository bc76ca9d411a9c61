/*
 * Points the player at a tile to buy and ends the step on the matching completion signal.
 * ShowTutorial stores the callback, subscribes to the manager's event and places the markers, or
 * finishes at once if the tile is not for sale. OnTutorialFinish runs the callback, drops the
 * subscription, queues the ticket step and clears the markers.
 */
#include "tutorial/tile_unlock_tutorial.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "tutorial/character_routing_arrow.h"
#include "tutorial/point_to_object_arrow.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

void TileUnlockTutorial::ShowTutorial(Action done) {
    callback = std::move(done);
    TutorialManager* manager = TutorialManager::Instance();
    // A repeated start replaces the earlier handler instead of adding a second one; 0 stands for
    // no subscription.
    if (subscription) manager->OnTutorialComplete.Unsubscribe(subscription);
    subscription =
        manager->OnTutorialComplete.Subscribe([this](TutorialType type) { OnTutorialFinish(type); });

    Expendable* tile = ExpendManager::IsAvailable()
                           ? ExpendManager::Instance()->GetCloseExpendableWithId(EXPENDABLE_ID)
                           : nullptr;
    if (!tile) {
        Log::Info("tutorial: tile {} is not for sale (missing or bought); the unlock step counts as done",
                  EXPENDABLE_ID);
        // Finishing directly works because the callback is already stored above. The next step is
        // queued just as after a real purchase.
        OnTutorialFinish(TUTORIAL_TYPE);
        return;
    }
    GameObject* sign = tile->CostUI.Get();
    // The markers aim at the cost sign when the tile has one, otherwise at the tile itself.
    const Vec3 target = sign ? sign->transform()->Position() : tile->transform()->Position();
    CharacterRoutingArrow::PointToObject(target, true);
    PointToObjectArrow::PointToObject(target, 3.0f, 0.0f);
    SpawnText::ShowSpawnText(target, Vec3(0.1f, 0.0f, -2.7f), TEXT);
}

void TileUnlockTutorial::OnTutorialFinish(TutorialType type) {
    if (type != TUTORIAL_TYPE || !callback) return;
    // The callback is moved out and cleared before it runs, so a signal raised again from inside
    // it meets an empty callback and returns at the guard above.
    Action done = std::move(callback);
    callback = {};
    done();
    if (TutorialManager::IsAvailable()) {
        TutorialManager* manager = TutorialManager::Instance();
        manager->OnTutorialComplete.Unsubscribe(subscription);
        manager->CheckTutorialWithDelay(TutorialType::CollectSourceTutorial, NEXT_STEP_DELAY_SECONDS);
    }
    subscription = 0;
    CharacterRoutingArrow::StopArrowMove();
    PointToObjectArrow::StopArrowMove();
    SpawnText::HideSpawnText();
}

}  // namespace tt
