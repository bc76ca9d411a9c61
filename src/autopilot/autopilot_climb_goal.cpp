/*
 * Decides when she leaves a floor by the stairs, from a record of what each visited floor sells.
 * BeforePlan refreshes the record for the floor being played and times how long its cheapest offer
 * has been beyond her coins. Wants then weighs that offer against the floors on the side the
 * stairs lead to. Both callbacks capture the same shared FloorMemory, and BeforePlan has to run on
 * the current floor before Wants can accept any stairs.
 */
#include "autopilot/autopilot_climb_goal.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "autopilot/autopilot_brain.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "expansion/expendable.h"
#include "expansion/interactable_staff_station.h"
#include "expansion/staff_service.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/ik_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/stairs_interactable.h"

namespace tt {

namespace {

constexpr double SNAPSHOT_SECONDS = 0.5;

// What a floor sells, as far as she can tell without being there.
struct FloorSeen {
    // Tiles and floor upgrade stations: only buying on that floor changes them.
    int fixedCheapest = AutopilotClimbGoal::NOTHING_LEFT;
    // A hire station or hire desk stands there.
    bool sellsStaff = false;
    // The floor's workers whose post is open (a tailor's machine bought),
    // hired or not: whether they are hired is asked live.
    std::vector<int> openStaff;
    // The kinds of staff-upgrade desk standing there; levels are asked live.
    std::array<StationType, 4> upgradeDesks{};
    int upgradeDeskCount = 0;
    int moneyBales = 0;
};

// The negative starting values mean "not yet": no floor entered, no unaffordable stretch running,
// no snapshot taken. The map is keyed by level id and survives a change of floor.
struct FloorMemory {
    int level = -1;
    double arrivedSeconds = 0.0;
    double unaffordableSince = -1.0;
    double seenAt = -1.0;
    int cheapestHere = AutopilotClimbGoal::NOTHING_LEFT;
    std::map<int, FloorSeen> seen;
};

// Keeps the kinds distinct, so two desks of one kind take one slot and their price is asked once.
// With all four slots taken, a further kind is ignored.
void AddUpgradeDesk(FloorSeen& floor, StationType type) {
    for (int i = 0; i < floor.upgradeDeskCount; ++i)
        if (floor.upgradeDesks[static_cast<std::size_t>(i)] == type) return;
    if (floor.upgradeDeskCount < static_cast<int>(floor.upgradeDesks.size()))
        floor.upgradeDesks[static_cast<std::size_t>(floor.upgradeDeskCount++)] = type;
}

// Notes what the floor being played sells (no allocation once the lists have grown).
void See(FloorSeen& floor, int level) {
    // Rebuilt from scratch, because the prices below only ever lower the minimum: a tile bought
    // since the last snapshot would otherwise stay in it.
    floor.fixedCheapest = AutopilotClimbGoal::NOTHING_LEFT;
    floor.sellsStaff = false;
    floor.openStaff.clear();
    floor.upgradeDeskCount = 0;
    floor.moneyBales = 0;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || !station->IsAvailable()) continue;
        switch (station->interactableType()) {
            case InteractableType::Expendable: {
                auto* tile = dynamic_cast<Expendable*>(station);
                if (!tile || tile->isExpended || !tile->RequirementsMet()) break;
                const GameObject* sign = tile->lockedPart.Get();
                if (sign && !sign->activeInHierarchy()) break;
                floor.fixedCheapest = std::min(floor.fixedCheapest, tile->CostAfterLandings());
                break;
            }
            case InteractableType::HireStaffStation:
                // Only a flag is kept, not a price: who is still unhired may change while she is
                // on another floor, so CheapestThere works that out when asked.
                floor.sellsStaff = true;
                break;
            case InteractableType::UpgradeStaffStation: {
                auto* desk = dynamic_cast<InteractableStaffStation*>(station);
                if (desk && desk->HasOffer())
                    floor.fixedCheapest = std::min(floor.fixedCheapest, desk->CostAfterLandings());
                break;
            }
            case InteractableType::HRTable:
                if (auto* desk = dynamic_cast<IKInteractable*>(station)) {
                    if (desk->PanelType() == PopupType::HRBuyStaffPanel)
                        floor.sellsStaff = true;
                    else if (desk->PanelType())
                        AddUpgradeDesk(floor, desk->StationType());
                }
                break;
            case InteractableType::CashRegister:
                // Negative amounts count as zero, so one pile cannot cancel the bales of another.
                if (auto* pile = dynamic_cast<ContainerInteractable*>(station))
                    floor.moneyBales += std::max(pile->ownedItemAmount, 0);
                break;
            default:
                break;
        }
    }
    if (!StaffService::IsAvailable()) return;
    for (const auto& [id, staff] : StaffService::Instance()->Roster())
        if (staff.Level == level && !StaffService::IsLockedByStation(staff)) floor.openStaff.push_back(id);
}

// The cheapest thing a floor she is not on sells now.
int CheapestThere(const FloorSeen& floor) {
    // Starts from the price stored at the last visit and lowers it with live ones: 800 stored, an
    // unhired worker at 500 and an upgrade at 650 give 500. With no offer at all it stays
    // NOTHING_LEFT.
    int cheapest = floor.fixedCheapest;
    if (floor.sellsStaff && StaffService::IsAvailable()) {
        StaffService* staff = StaffService::Instance();
        for (const int id : floor.openStaff) {
            if (staff->IsHired(id)) continue;
            if (const StaffData* data = staff->Roster().Find(id))
                cheapest = std::min(cheapest, data->Cost.UnlockWithoutAd);
        }
    }
    // A negative price is left out, since in the minimum it would undercut every real one.
    if (UpgradeManager::IsAvailable())
        for (int i = 0; i < floor.upgradeDeskCount; ++i)
            if (const int price = UpgradeManager::Instance()->CheapestUpgradePrice(
                    floor.upgradeDesks[static_cast<std::size_t>(i)]);
                price >= 0)
                cheapest = std::min(cheapest, price);
    return cheapest;
}

std::shared_ptr<FloorMemory>& SharedMemory() {
    static std::shared_ptr<FloorMemory> memory = std::make_shared<FloorMemory>();
    return memory;
}

}  // namespace

void AutopilotClimbGoal::ForgetFloors() {
    // Swaps in a fresh record instead of clearing the old one. A goal made earlier still holds the
    // old record through its captured pointer, so only goals made after this call start with no
    // floor seen.
    SharedMemory() = std::make_shared<FloorMemory>();
}

int AutopilotClimbGoal::CheapestOfferHere() {
    // NOTHING_LEFT is 1 << 30, larger than any ordinary purse, so a sold-out floor compares as
    // unaffordable without a special case.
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
        } else if (station->interactableType() == InteractableType::HRTable) {
            // An HR desk sells the cheapest row of its panel.
            if (auto* desk = dynamic_cast<IKInteractable*>(station))
                if (const int price = desk->CheapestOffer(); price >= 0) cheapest = std::min(cheapest, price);
        }
    }
    return cheapest;
}

AutopilotGoal AutopilotClimbGoal::Make() {
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.TakesStairs = true;
    // The brain is made again with her body on every floor; what she saw upstairs and down outlives it.
    std::shared_ptr<FloorMemory> memory = SharedMemory();
    // Every plan, whatever she is doing: what this floor sells, and since when nothing here is affordable.
    goal.BeforePlan = [memory](AutopilotBrain&) {
        LevelManager* levels = LevelManager::Instance();
        if (!levels || !InteractionManager::IsAvailable()) return;
        const double now = Time::TimeAsDouble();
        const int here = levels->ActiveLevelId;
        // Arriving restarts the stay and idle clocks, and clearing seenAt forces a snapshot in
        // this same plan.
        if (memory->level != here) {
            memory->level = here;
            memory->arrivedSeconds = now;
            memory->unaffordableSince = -1.0;
            memory->seenAt = -1.0;
        }
        if (memory->seenAt < 0.0 || now - memory->seenAt >= SNAPSHOT_SECONDS) {
            See(memory->seen[here], here);
            memory->seenAt = now;
        }
        memory->cheapestHere = CheapestOfferHere();
        // A single plan with something affordable resets the clock, so IDLE_SECONDS must pass
        // unbroken. If the cheapest offer is 400 and she holds 300 coins from second 20 on, she
        // counts as idle from second 170.
        if (memory->cheapestHere <= ExchangeService::GetValue(CurrencyType::Coin, 0))
            memory->unaffordableSince = -1.0;
        else if (memory->unaffordableSince < 0.0)
            memory->unaffordableSince = now;
    };
    goal.Wants = [memory](AutopilotBrain&, Interactable& station) {
        if (station.interactableType() != InteractableType::Stairs) return false;
        auto* stairs = dynamic_cast<StairsInteractable*>(&station);
        LevelManager* levels = LevelManager::Instance();
        // The levels differ until BeforePlan has run on a new floor; until then the price and
        // clocks still describe the floor she left.
        if (!stairs || !levels || memory->level != levels->ActiveLevelId) return false;
        const double now = Time::TimeAsDouble();
        const int here = memory->level;
        const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
        const int cheapest = memory->cheapestHere;
        // Comes before every reason to leave, even a cheaper offer elsewhere, so she cannot
        // shuttle between two floors within a minute.
        if (now - memory->arrivedSeconds < MIN_STAY_SECONDS) return false;
        // The first test matters: with no stretch running the start is -1, and at second 200 the
        // difference alone would read as 201 idle seconds.
        const bool idle = memory->unaffordableSince >= 0.0 && now - memory->unaffordableSince >= IDLE_SECONDS;
        const int orderHere = levels->GetOrderByLevelId(here);
        const int orderThere = levels->GetOrderByLevelId(stairs->GoingLevel);
        if (orderThere < 0 || orderThere == orderHere) return false;
        const bool up = orderThere > orderHere;
        // The floors past these stairs, as far as she knows them.
        bool unknownFloor = false, sellsMore = false, cheaperThere = false, moneyThere = false;
        LevelCollection* collection = levels->Collection();
        if (!collection) return false;
        for (const Level& level : collection->Levels) {
            const int order = level.Order;
            // Keeps all floors on the stairs' side, not just the next one: from order 1 going up,
            // orders 2 and 3 both count and order 0 is skipped.
            if (order == orderHere || (order > orderHere) != up) continue;
            const auto known = memory->seen.find(level.LevelId);
            if (known == memory->seen.end()) {
                unknownFloor = true;
                continue;
            }
            const int there = CheapestThere(known->second);
            sellsMore = sellsMore || there != NOTHING_LEFT;
            // The offer must be payable now and strictly cheaper. With 500 coins, 300 there
            // against 400 here is reason to go; 400 on both floors is not.
            cheaperThere = cheaperThere || (there <= coins && there < cheapest);
            moneyThere = moneyThere || known->second.moneyBales >= MONEY_WAITING_BALES;
        }
        // What she can pay for elsewhere comes first when it is cheaper than anything here.
        if (cheaperThere) return true;
        // An unvisited floor is reason enough to climb. Once every floor above is known and sold
        // out, this rule no longer sends her up.
        if (up) return (cheapest == NOTHING_LEFT || idle) && (unknownFloor || sellsMore);
        // A sold-out floor passes the first test too. The waiting bales must lie on one floor: 12
        // on each of two do not add up to 20.
        return cheapest > coins && moneyThere;
    };
    return goal;
}

}  // namespace tt
