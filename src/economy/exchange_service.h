// ExchangeService: the balance of every currency and the only way to change
// one. Balances live in the saved game's Currency map itself; every change
// raises that currency's event with the amount actually applied and the new
// balance. Static, set up on first use; main thread only.
#pragma once
#include <cstdint>

#include "core/currency_types.h"
#include "engine/event.h"

namespace tt {

using ExchangeEvent = Event<CurrencyType, int, int>;  // currency, applied amount, balance after

class ExchangeService {
public:
    // UnChecked adds; ClampZero floors the result at 0; LimitZero refuses a change below 0.
    static bool DoExchange(CurrencyType type, int amount, ExchangeMethod method, int& value);
    static bool DoExchange(CurrencyType type, int amount, ExchangeMethod method) {
        int ignored = 0;
        return DoExchange(type, amount, method, ignored);
    }
    // A change capped from above at clampValue (a balance above the cap is lowered to it).
    static bool DoExchangeClamped(CurrencyType type, int amount, int clampValue, int& value);
    // The balance; a currency without one is first given initialValue.
    static int GetValue(CurrencyType type, int initialValue = 0);
    // Sets the balance without an event.
    static void SetValue(CurrencyType type, int value);
    static ExchangeEvent& OnDoExchange(CurrencyType type);
};

}  // namespace tt
