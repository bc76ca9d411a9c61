/*
 * Reads and changes balances directly in the saved currency map. Both exchange calls end in the
 * four-argument DoExchange, which works out the result, stores it and then raises the event, so a
 * listener that calls GetValue already sees the new balance.
 */
#include "economy/exchange_service.h"

#include <array>

#include "core/data_service.h"

namespace tt {

namespace {
CurrencyMap& Balances() { return DataService::Dictionary<CurrencyMap>(); }

// Balances follow 32-bit two's-complement arithmetic, as the saved game stores them.
int Add32(int a, int b) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

ExchangeEvent& ExchangeService::OnDoExchange(CurrencyType type) {
    static std::array<ExchangeEvent, 4> events;
    auto i = static_cast<std::size_t>(type);
    return events[i < events.size() ? i : events.size() - 1];
}

int ExchangeService::GetValue(CurrencyType type, int initialValue) {
    CurrencyMap& map = Balances();
    if (int* v = map.Find(type)) return *v;
    map.Set(type, initialValue);
    return initialValue;
}

void ExchangeService::SetValue(CurrencyType type, int value) { Balances().Set(type, value); }

bool ExchangeService::DoExchange(CurrencyType type, int amount, ExchangeMethod method, int& value) {
    const int old = GetValue(type, 0);
    // Set before the refusal below, so a caller that gets false still receives the unchanged
    // balance.
    value = old;
    const std::int64_t wide = static_cast<std::int64_t>(old) + amount;
    if (method == ExchangeMethod::LimitZero && wide < 0) return false;
    const bool clamped = method == ExchangeMethod::ClampZero && wide < 0;
    const int result = clamped ? 0 : Add32(old, amount);
    value = result;
    Balances().Set(type, result);
    // With a balance of 30 and an amount of -50, ClampZero stores 0 and reports -30, the change
    // really made.
    const int applied = clamped ? -old : amount;
    OnDoExchange(type).Invoke(type, applied, result);
    return true;
}

bool ExchangeService::DoExchangeClamped(CurrencyType type, int amount, int clampValue, int& value) {
    const int current = GetValue(type, 0);
    // With a cap of 100 and a balance of 90, an amount of 30 becomes 10.
    if (static_cast<std::int64_t>(current) + amount > clampValue) amount = Add32(clampValue, -current);
    return DoExchange(type, amount, ExchangeMethod::UnChecked, value);
}

}  // namespace tt
