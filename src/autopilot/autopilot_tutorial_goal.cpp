/*
 * Steers her through the tutorial by matching stations against the target of the step now playing.
 * Wants reads the active step from the TutorialManager on each check, so the goal keeps no
 * progress of its own and wants nothing once no tutorial plays. RoomFor covers the collecting
 * step, when a supply item needs a taker before she may fetch it.
 */
#include "autopilot/autopilot_tutorial_goal.h"

#include "autopilot/autopilot_brain.h"
#include "carry/collectable_object_service.h"
#include "economy/exchange_service.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "interactables/container_interactable.h"
#include "tutorial/collect_money_stack_tutorial.h"
#include "tutorial/collect_source_tutorial.h"
#include "tutorial/drop_source_tutorial.h"
#include "tutorial/tile_unlock_tutorial.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

namespace {

bool Is(const Interactable& station, const char* id) {
    return station.InteractionId == id;
}

bool WantsForStep(AutopilotBrain& brain, Interactable& station, TutorialType step) {
    switch (step) {
        case TutorialType::CollectMoneyStackTutorial:
            return Is(station, CollectMoneyStackTutorial::INTERACTABLE_ID);
        case TutorialType::TileUnlockTutorial: {
            // Standing on the sign pays bale by bale: go once the whole price is on her.
            Expendable* tile =
                ExpendManager::Instance()->GetCloseExpendableWithId(TileUnlockTutorial::EXPENDABLE_ID);
            // Matched by address, so only the very tile the manager returned counts; no tile means
            // no target.
            return tile && &station == tile &&
                   ExchangeService::GetValue(CurrencyType::Coin, 0) >= tile->CostAfterLandings();
        }
        case TutorialType::CollectSourceTutorial:
            return Is(station, CollectSourceTutorial::INTERACTABLE_ID);
        case TutorialType::DropSourceTutorial: {
            if (!Is(station, DropSourceTutorial::INTERACTABLE_ID)) return false;
            auto* table = dynamic_cast<ContainerInteractable*>(&station);
            // Needs both free space and the table's own fill item in her hands, otherwise she
            // would stand there with nothing to put down.
            return table && !table->IsFull() && brain.CountCarried(table->FillItemId()) > 0;
        }
        // This step has no station to walk to, so other goals decide.
        case TutorialType::MoveToPlayTutorial:
            return false;
    }
    return false;
}

}  // namespace

AutopilotGoal AutopilotTutorialGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        if (!TutorialManager::IsAvailable()) return false;
        const TutorialManager* tutorial = TutorialManager::Instance();
        // Checked before ActiveTutorialType is read, so that a step type is not acted on while no
        // tutorial plays.
        if (!tutorial->IsTutorialPlaying()) return false;
        return WantsForStep(brain, station, tutorial->ActiveTutorialType);
    };
    // The tickets she is sent for are wanted by the table of the last step.
    goal.RoomFor = [](AutopilotBrain&, int item) {
        if (!TutorialManager::IsAvailable() || item != CollectableObjectService::SUPPLY_ID) return 0;
        // Room for one is enough to start a fetch with empty hands, as 1 > 0; once she carries
        // one, this goal alone no longer justifies another.
        return TutorialManager::Instance()->CheckTutorialPlaying(TutorialType::CollectSourceTutorial) ? 1 : 0;
    };
    return goal;
}

}  // namespace tt
