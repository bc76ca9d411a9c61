/*
 * Runs the ticket pick-up step from start to finish. A count of at least 1 raises the manager's
 * completion event, and OnTutorialFinish closes the step and queues the drop step 0.2 s later.
 */
#include "tutorial/collect_source_tutorial.h"

#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_player.h"

namespace tt {

void CollectSourceTutorial::ShowTutorial(Action done) {
    // Begin has to come first: the check below can complete the step at once, and OnTutorialFinish
    // ignores a signal while no callback is held.
    Begin(std::move(done));
    if (CheckTutorialCompleteState(TutorialPlayer::CollectedRawCount())) return;
    if (!PointAtTarget(true)) return;
    SpawnText::ShowSpawnText(targetPos, Vec3(0.0f, 0.0f, -2.0f), TEXT);
}

bool CollectSourceTutorial::CheckTutorialCompleteState(int collectedItemAmount) {
    if (collectedItemAmount < TARGET_COLLECT_COUNT) return false;
    if (!BaseCarryDropTutorial::CheckTutorialCompleteState(TUTORIAL_TYPE)) return false;
    TutorialManager::Instance()->OnTutorialComplete.Invoke(TUTORIAL_TYPE);
    return true;
}

void CollectSourceTutorial::OnTutorialFinish(TutorialType type) {
    if (type != TUTORIAL_TYPE || !callback) return;
    End();
    StopMarkers();
    BeaconOff();
    if (TutorialManager::IsAvailable())
        TutorialManager::Instance()->CheckTutorialWithDelay(TutorialType::DropSourceTutorial,
                                                            NEXT_STEP_DELAY_SECONDS);
}

}  // namespace tt
