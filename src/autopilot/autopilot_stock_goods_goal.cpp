/*
 * Builds the goal that sends her to a container she may fill and whose fill item she carries. Cost
 * weighs distance against fullness, while RoomFor adds up the free space for an item over the
 * available stations, which is what lets a fetching goal pick that item up.
 */
#include "autopilot/autopilot_stock_goods_goal.h"

#include <algorithm>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goods_fill.h"
#include "interactables/interaction_manager.h"

namespace tt {

namespace {

bool CanFill(AutopilotBrain& brain, ContainerInteractable& station) {
    return station.IsFiller(brain.characterType()) && !station.IsFull();
}

}  // namespace

AutopilotGoal AutopilotStockGoodsGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [](AutopilotBrain& brain, Interactable& station) {
        ContainerInteractable* shelf = AutopilotGoodsFill::AsContainer(station);
        return shelf && CanFill(brain, *shelf) && brain.CountCarried(shelf->FillItemId()) > 0;
    };
    // An empty shelf 10 m away costs 10; a half-full one at 7 m costs 7 + 0.5 * 8 = 11, so the
    // farther one wins. The unchecked cast relies on Wants having accepted only containers.
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        return brain.FlatDistanceTo(station) +
               AutopilotGoodsFill::FillOf(static_cast<ContainerInteractable&>(station)) *
                   AutopilotGoodsFill::FULL_EXTRA_METERS;
    };
    goal.RoomFor = [](AutopilotBrain& brain, int item) {
        // A shelf takes supply items (turning each into its product) or, when it says so, its
        // own finished product: only what ContainerInteractable's fill takes off her.
        int room = 0;
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
            ContainerInteractable* shelf =
                station && station->IsAvailable() ? AutopilotGoodsFill::AsContainer(*station) : nullptr;
            if (shelf && shelf->FillItemId() == item && CanFill(brain, *shelf))
                room += std::max(0, shelf->GetAvailableCount());
        }
        // Items she already carries are not subtracted here; the fetching check compares this room
        // with her load.
        return room;
    };
    return goal;
}

}  // namespace tt
