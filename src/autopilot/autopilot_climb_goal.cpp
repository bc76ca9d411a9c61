#include "autopilot/autopilot_climb_goal.h"

#include <algorithm>
#include <map>
#include <memory>

#include "autopilot/autopilot_brain.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "expansion/expendable.h"
#include "expansion/interactable_staff_station.h"
#include "interactables/interaction_manager.h"
#include "interactables/stairs_interactable.h"

namespace tt {

namespace {

struct FloorMemory {
    int level = -1;
    double arrivedSeconds = 0.0;
    double unaffordableSince = -1.0;
    // Level id -> the cheapest offer it had when she was last there.
    std::map<int, int> cheapestLeft;
};

}  // namespace

int AutopilotClimbGoal::CheapestOfferHere() {
    int cheapest = NOTHING_LEFT;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || !station->IsAvailable()) continue;
        if (station->interactableType() == InteractableType::Expendable) {
            auto* tile = dynamic_cast<Expendable*>(station);
            if (!tile || tile->isExpended || !tile->RequirementsMet()) continue;
            const GameObject* sign = tile->lockedPart.Get();
            if (sign && !sign->activeInHierarchy()) continue;
            cheapest = std::min(cheapest, tile->CostAfterLandings());
        } else if (station->interactableType() == InteractableType::HireStaffStation ||
                   station->interactableType() == InteractableType::UpgradeStaffStation) {
            auto* desk = dynamic_cast<InteractableStaffStation*>(station);
            if (desk && desk->HasOffer()) cheapest = std::min(cheapest, desk->CostAfterLandings());
        }
    }
    return cheapest;
}

AutopilotGoal AutopilotClimbGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.TakesStairs = true;
    auto memory = std::make_shared<FloorMemory>();
    goal.Wants = [memory](AutopilotBrain&, Interactable& station) {
        if (station.interactableType() != InteractableType::Stairs) return false;
        auto* stairs = dynamic_cast<StairsInteractable*>(&station);
        LevelManager* levels = LevelManager::Instance();
        if (!stairs || !levels) return false;
        const double now = Time::TimeAsDouble();
        const int here = levels->ActiveLevelId;
        if (memory->level != here) {
            memory->level = here;
            memory->arrivedSeconds = now;
            memory->unaffordableSince = -1.0;
        }
        const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
        const int cheapest = CheapestOfferHere();
        memory->cheapestLeft[here] = cheapest;
        if (cheapest <= coins)
            memory->unaffordableSince = -1.0;
        else if (memory->unaffordableSince < 0.0)
            memory->unaffordableSince = now;
        if (now - memory->arrivedSeconds < MIN_STAY_SECONDS) return false;
        const bool idle = memory->unaffordableSince >= 0.0 && now - memory->unaffordableSince >= IDLE_SECONDS;
        const int going = stairs->GoingLevel;
        const int orderHere = levels->GetOrderByLevelId(here);
        const int orderThere = levels->GetOrderByLevelId(going);
        if (orderThere < 0) return false;
        const auto known = memory->cheapestLeft.find(going);
        if (orderThere > orderHere) {
            // Up, unless that floor is known to be bought out too.
            const bool boughtOutThere = known != memory->cheapestLeft.end() && known->second == NOTHING_LEFT;
            return (cheapest == NOTHING_LEFT || idle) && !boughtOutThere;
        }
        // Down to what she can pay for there, when nothing here is affordable.
        return cheapest > coins && known != memory->cheapestLeft.end() && known->second <= coins;
    };
    return goal;
}

}  // namespace tt
