// Currencies and supplies: CurrencyType (keys of the saved Currency
// dictionary, by name), SupplyType (the fabric-roll kinds, keys of the saved
// Supplies dictionary, by name) and ExchangeMethod (how a balance change
// treats the balance; in memory only). Plain values, usable anywhere.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// Coin is the money earned from customers; Cosmetic has no rule; Supply is
// counted by supply carry points; None marks things that move no currency.
enum class CurrencyType : std::int32_t {
    Coin = 0,
    Cosmetic = 1,
    Supply = 2,
    None = 3,
};

enum class SupplyType : std::int32_t {
    RedRoll = 0,
    BlueRoll = 1,
    GreenRoll = 2,
    YellowRoll = 3,
};

enum class ExchangeMethod : std::int32_t {
    UnChecked = 0,
    ClampZero = 1,
    LimitZero = 2,
};

TT_ENUM_NAMES(CurrencyType, TT_ENUM_ENTRY(CurrencyType, Coin), TT_ENUM_ENTRY(CurrencyType, Cosmetic),
              TT_ENUM_ENTRY(CurrencyType, Supply), TT_ENUM_ENTRY(CurrencyType, None));
TT_ENUM_NAMES(SupplyType, TT_ENUM_ENTRY(SupplyType, RedRoll), TT_ENUM_ENTRY(SupplyType, BlueRoll),
              TT_ENUM_ENTRY(SupplyType, GreenRoll), TT_ENUM_ENTRY(SupplyType, YellowRoll));
TT_ENUM_NAMES(ExchangeMethod, TT_ENUM_ENTRY(ExchangeMethod, UnChecked),
              TT_ENUM_ENTRY(ExchangeMethod, ClampZero), TT_ENUM_ENTRY(ExchangeMethod, LimitZero));

}  // namespace tt
