#include "autopilot/autopilot_fetch_goods_goal.h"

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goods_fill.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"

namespace tt {

namespace {

int ProductIdOf(const Interactable& station) {
    const InteractionData* data = station.interactionData();
    return data ? data->CollectableObjectId : -1;
}

}  // namespace

AutopilotGoal AutopilotFetchGoodsGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        ContainerInteractable* source = AutopilotGoodsFill::AsContainer(station);
        CarryController* carry = brain.carryController();
        if (!source || !carry || !source->objectData) return false;
        if (!source->CanCharacterInteract(brain.characterType()) || source->IsEmpty()) return false;
        if (carry->CheckIsFull(source->objectData->CarryPointsType)) return false;
        // Only what some station would take off her again, beyond what she already holds.
        const int item = ProductIdOf(station);
        return brain.RoomFor(item) > brain.CountCarried(item);
    };
    // A source that is filling up is emptied first, so whatever feeds it never has to stop.
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        return brain.FlatDistanceTo(station) -
               AutopilotGoodsFill::FillOf(static_cast<ContainerInteractable&>(station)) *
                   AutopilotGoodsFill::FULL_EXTRA_METERS;
    };
    return goal;
}

}  // namespace tt
