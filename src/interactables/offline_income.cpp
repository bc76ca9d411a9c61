/*
 * Turns the time between a saved stamp and the present into a number of money bales. Periods and
 * Bales are plain arithmetic on their arguments, while ConfiguredRules takes the rates from the
 * game configuration. The stamp functions only read and write the OfflineData entry of the saved
 * game; joining a stamp with the rules is left to the caller.
 */
#include "interactables/offline_income.h"

#include <algorithm>
#include <climits>

#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/identifiers.h"
#include "core/timestamp.h"

namespace tt {

std::int64_t OfflineIncome::Periods(std::int64_t savedTimestamp, std::int64_t now, int periodMinutes) {
    if (periodMinutes <= 0) return 0;
    const std::int64_t elapsed = std::max<std::int64_t>(0, Timestamp::SecondsBetween(savedTimestamp, now));
    // Only whole periods count: with 5 minutes, 899 s give 899 / 300 = 2. The divisor is widened
    // first, so a large minute setting cannot overflow an int.
    return elapsed / (static_cast<std::int64_t>(periodMinutes) * 60);
}

int OfflineIncome::Bales(std::int64_t savedTimestamp, std::int64_t now, int machines,
                         const OfflineIncomeRules& rules) {
    // Capped per machine before scaling by the machines, so no product can leave 64 bits.
    const std::int64_t m = std::max(0, machines);
    // With 1 bale per period, a cap of 50 and 60 periods, each machine gives min(60, 50) = 50, so
    // 3 machines give 150. Negative rule values count as 0.
    const std::int64_t perMachine =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::max(0, rules.balesPerPeriodPerMachine)) *
                                   Periods(savedTimestamp, now, rules.periodMinutes),
                               std::max(0, rules.maxBalesPerMachine));
    return static_cast<int>(std::min<std::int64_t>(m * perMachine, INT32_MAX));
}

OfflineIncomeRules OfflineIncome::ConfiguredRules() {
    const GameConfigurations& c = ConfigurationService::Configurations();
    return {c.OLMoneyPeriodMinute, c.OLMoneyPerPeriodPerManifact, c.OLMaxMoneyPerManifact};
}

namespace {
// The saved stamps of every floor, or none in a save without them.
const OrderedMap<int, int>* SavedStamps() {
    const GameData& data = DataService::GetData();
    return data.Collectable ? data.Collectable->Find(InventoryType::OfflineData) : nullptr;
}
}  // namespace

std::optional<std::int64_t> OfflineIncome::ReadTimestamp(int levelId) {
    const OrderedMap<int, int>* offline = SavedStamps();
    const int* stamp =
        offline ? offline->Find(OfflineIncomeKey(levelId, OfflineData::CashRegister)) : nullptr;
    if (!stamp) return std::nullopt;
    return Timestamp::FromSavedSlot(*stamp);
}

std::optional<std::int64_t> OfflineIncome::LatestTimestamp() {
    const OrderedMap<int, int>* offline = SavedStamps();
    if (!offline) return std::nullopt;
    std::optional<std::int64_t> latest;
    // Keys are not looked at, so each entry competes. An entry without stamps skips the loop and
    // gives nothing rather than 0.
    for (const auto& [key, stamp] : *offline)
        latest = std::max(latest.value_or(0), Timestamp::FromSavedSlot(stamp));
    return latest;
}

void OfflineIncome::WriteTimestamp(int levelId, std::int64_t timestamp) {
    GameData& data = DataService::GetData();
    if (!data.Collectable) data.Collectable.emplace();
    (*data.Collectable)[InventoryType::OfflineData].Set(OfflineIncomeKey(levelId, OfflineData::CashRegister),
                                                        Timestamp::ToSavedSlot(timestamp));
}

}  // namespace tt
