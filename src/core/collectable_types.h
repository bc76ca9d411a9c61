// Carried-item enumerations: CollectableObjectType (the family of a carried
// item) and CollectableShowType (folded or hanged on a shelf, or carried).
// In memory only.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// Raw: raw material such as fabric rolls.
enum class CollectableObjectType : std::int32_t {
    Products = 0,
    Money = 1,
    Raw = 2,
    Makeup = 3,
    Currency = 4,
};

// No member 0.
enum class CollectableShowType : std::int32_t {
    Folded = 1,
    Hanged = 2,
    Carry = 3,
};

TT_ENUM_NAMES(CollectableObjectType, TT_ENUM_ENTRY(CollectableObjectType, Products),
              TT_ENUM_ENTRY(CollectableObjectType, Money), TT_ENUM_ENTRY(CollectableObjectType, Raw),
              TT_ENUM_ENTRY(CollectableObjectType, Makeup), TT_ENUM_ENTRY(CollectableObjectType, Currency));
TT_ENUM_NAMES(CollectableShowType, TT_ENUM_ENTRY(CollectableShowType, Folded),
              TT_ENUM_ENTRY(CollectableShowType, Hanged), TT_ENUM_ENTRY(CollectableShowType, Carry));

}  // namespace tt
