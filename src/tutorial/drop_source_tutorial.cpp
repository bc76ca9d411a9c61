/*
 * Runs the ticket-placing step: ShowTutorial sets up the callback and markers,
 * CheckTutorialCompleteState raises the shared completion signal, and OnTutorialFinish answers it
 * by ending the step and clearing the markers.
 */
#include "tutorial/drop_source_tutorial.h"

#include "core/coroutine_dispatcher.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_player.h"

namespace tt {

void DropSourceTutorial::ShowTutorial(Action done) {
    Begin(std::move(done));
    if (!PointAtTarget(false)) return;
    // Beside the table on the open floor's side, clear of the ticket machine by the wall.
    SpawnText::ShowSpawnText(targetPos, Vec3(2.4f, 0.0f, 0.0f), TEXT);
    CoroutineDispatcher::ExecuteWithDelay(
        EARLY_DROP_CHECK_SECONDS, [] { CheckTutorialCompleteState(TutorialPlayer::DroppedRawCount()); },
        TutorialManager::Instance());
}

bool DropSourceTutorial::CheckTutorialCompleteState(int droppedItemCount) {
    if (droppedItemCount < TargetDropCount) return false;
    // Later drops in normal play pass the count test too; only a running step may raise the
    // signal.
    if (!BaseCarryDropTutorial::CheckTutorialCompleteState(TUTORIAL_TYPE)) return false;
    TutorialManager::Instance()->OnTutorialComplete.Invoke(TUTORIAL_TYPE);
    return true;
}

void DropSourceTutorial::OnTutorialFinish(TutorialType type) {
    // An empty callback means no step is waiting to be ended.
    if (type != TUTORIAL_TYPE || !callback) return;
    End();
    StopMarkers();
    BeaconOff();
}

}  // namespace tt
