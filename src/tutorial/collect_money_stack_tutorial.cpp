/*
 * Starts the money step and turns a coin gain into its delayed completion signal. The signal goes
 * through the manager's event, not straight to the step object.
 */
#include "tutorial/collect_money_stack_tutorial.h"

#include "core/coroutine_dispatcher.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

void CollectMoneyStackTutorial::ShowTutorial(Action done) {
    Begin(std::move(done));
    if (!PointAtTarget(false)) return;
    SpawnText::ShowSpawnText(targetPos, Vec3(0.0f, 0.0f, -2.5f), TEXT);
}

bool CollectMoneyStackTutorial::CheckTutorialCompleteState(int ownedItemAmount) {
    // The manager passes 0 for a coin gain, so a positive amount is refused here before the base
    // check is asked.
    if (ownedItemAmount > 0 || !BaseCarryDropTutorial::CheckTutorialCompleteState(TUTORIAL_TYPE))
        return false;
    TutorialManager* manager = TutorialManager::Instance();
    Ref<TutorialManager> self = manager;
    CoroutineDispatcher::ExecuteWithDelay(
        SIGNAL_DELAY_SECONDS,
        [self] {
            if (self) self->OnTutorialComplete.Invoke(TUTORIAL_TYPE);
        },
        manager);
    return true;
}

}  // namespace tt
