/*
 * Builds the hire and upgrade goals from one shared Make, which differs only by station type.
 * Wants needs the full price in coins, Cost ranks the offers by price, and RoomFor turns what the
 * offers still cost into money bales for the fetching goals. Upgrades also wait until no hire
 * station has an offer left.
 */
#include "autopilot/autopilot_staff_station_goal.h"

#include <algorithm>

#include "autopilot/autopilot_brain.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "economy/exchange_service.h"
#include "expansion/interactable_staff_station.h"
#include "interactables/interaction_manager.h"

namespace tt {

namespace {
InteractableStaffStation* Offering(Interactable& station, InteractableType type) {
    if (station.interactableType() != type) return nullptr;
    auto* staff = dynamic_cast<InteractableStaffStation*>(&station);
    return staff && staff->isInteractable && staff->IsOffering() ? staff : nullptr;
}

// A worker on sale, or coming back on sale once the hire sequence is over.
bool AnyHireOffered() {
    // Asks HasOffer, not IsOffering as Offering does, so a worker who is only briefly off sale
    // still holds upgrades back.
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || !station->IsAvailable() ||
            station->interactableType() != InteractableType::HireStaffStation)
            continue;
        if (auto* hire = dynamic_cast<InteractableStaffStation*>(station); hire && hire->HasOffer())
            return true;
    }
    return false;
}

AutopilotGoal Make(const char* name, InteractableType type) {
    AutopilotGoal goal;
    goal.Name = name;
    // The type is captured by value because the goal outlives this call.
    goal.Wants = [type](AutopilotBrain&, Interactable& station) {
        InteractableStaffStation* offer = Offering(station, type);
        if (!offer || ExchangeService::GetValue(CurrencyType::Coin, 0) < offer->CostAfterLandings())
            return false;
        // Workers before their upgrades.
        return type == InteractableType::HireStaffStation || !AnyHireOffered();
    };
    // One coin weighs as much as 100 metres, so distance mostly settles equal prices: 50 coins at
    // 10 m costs 5010 and beats 51 coins at 2 m, which costs 5102.
    goal.Cost = [](AutopilotBrain& brain, Interactable& station) {
        return static_cast<float>(static_cast<InteractableStaffStation&>(station).CostAfterLandings()) *
                   100.0f +
               brain.FlatDistanceTo(station);
    };
    goal.RoomFor = [type](AutopilotBrain&, int item) {
        if (item != CollectableObjectService::MONEY_BALE_ID) return 0;
        // At least 1, so the division below never divides by zero.
        const int bale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
        long owed = 0;
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
            if (InteractableStaffStation* offer =
                    station && station->IsAvailable() ? Offering(*station, type) : nullptr)
                owed += std::max(0, offer->CostAfterLandings());
        // Rounds the summed cost up to whole bales: 250 owed at 100 per bale gives (250 + 99) /
        // 100 = 3. The cap of 1048576 keeps the result within an int.
        return static_cast<int>(std::min<long>((owed + bale - 1) / bale, 1 << 20));
    };
    return goal;
}
}  // namespace

AutopilotGoal AutopilotStaffStationGoal::MakeHire() {
    return Make(HIRE_NAME, InteractableType::HireStaffStation);
}

AutopilotGoal AutopilotStaffStationGoal::MakeUpgrade() {
    return Make(UPGRADE_NAME, InteractableType::UpgradeStaffStation);
}

}  // namespace tt
