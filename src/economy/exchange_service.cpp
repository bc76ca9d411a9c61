/*
 * Changes currency balances directly in the saved game's map, keeping no copy that could drift
 * from it. An exchange reads the old balance, works out the new one in 64 bits, stores it and then
 * raises the event, so a listener that asks for the balance gets the new one. The capped variant
 * adjusts the amount and leaves the rest to DoExchange.
 */
#include "economy/exchange_service.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/data_service.h"

namespace tt {

namespace {
CurrencyMap& Balances() {
    return DataService::Dictionary<CurrencyMap>();
}

// The saved game holds balances in 32 bits: a sum beyond the limits stays at
// the limit, so a full purse never turns into a debt.
int AddSaturated(int a, int b) {
    const std::int64_t wide = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

ExchangeEvent& ExchangeService::OnDoExchange(CurrencyType type) {
    static std::array<ExchangeEvent, 4> events;
    // A negative type wraps to a huge unsigned number, so it shares the last event just as a type
    // above 3 does.
    auto i = static_cast<std::size_t>(type);
    return events[i < events.size() ? i : events.size() - 1];
}

int ExchangeService::GetValue(CurrencyType type, int initialValue) {
    CurrencyMap& map = Balances();
    // Reading can write: the first call for a missing currency stores its initialValue, and later
    // calls ignore theirs.
    if (int* v = map.Find(type)) return *v;
    map.Set(type, initialValue);
    return initialValue;
}

void ExchangeService::SetValue(CurrencyType type, int value) {
    Balances().Set(type, value);
}

bool ExchangeService::DoExchange(CurrencyType type, int amount, ExchangeMethod method, int& value) {
    const int old = GetValue(type, 0);
    value = old;
    const std::int64_t wide = static_cast<std::int64_t>(old) + amount;
    // On refusal value already holds the old balance, and no event is raised.
    if (method == ExchangeMethod::LimitZero && wide < 0) return false;
    const bool clamped = method == ExchangeMethod::ClampZero && wide < 0;
    const int result = clamped ? 0 : AddSaturated(old, amount);
    value = result;
    Balances().Set(type, result);
    // Can differ from amount: a balance of 30 with -50 under ClampZero ends at 0, and listeners
    // are told -30.
    const int applied = static_cast<int>(static_cast<std::int64_t>(result) - old);
    OnDoExchange(type).Invoke(type, applied, result);
    return true;
}

bool ExchangeService::DoExchangeClamped(CurrencyType type, int amount, int clampValue, int& value) {
    const int current = GetValue(type, 0);
    // With a cap of 100, a balance of 90 plus 20 becomes a change of 10, and a balance of 120 plus
    // 5 becomes a change of -20.
    if (static_cast<std::int64_t>(current) + amount > clampValue)
        amount = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(clampValue) - current,
                                                           std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    return DoExchange(type, amount, ExchangeMethod::UnChecked, value);
}

}  // namespace tt
