// TT_ENUM_ENTRY: one row of a TT_ENUM_NAMES table, spelled from the member
// itself so a table's names can never drift from the enumeration's members.
// The shared enumerations' names are part of the saved-game format.
#pragma once
#include "engine/reflector.h"

#define TT_ENUM_ENTRY(E, Member)             \
    ::tt::EnumEntry {                        \
        static_cast<int>(E::Member), #Member \
    }
