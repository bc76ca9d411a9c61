// HapticTypes: the vibration patterns an interactable may author and the
// haptic manager plays (written by member name in content). None plays
// nothing. Plain values, usable anywhere.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class HapticTypes : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

TT_ENUM_NAMES(HapticTypes, TT_ENUM_ENTRY(HapticTypes, Selection), TT_ENUM_ENTRY(HapticTypes, Success),
              TT_ENUM_ENTRY(HapticTypes, Warning), TT_ENUM_ENTRY(HapticTypes, Failure),
              TT_ENUM_ENTRY(HapticTypes, LightImpact), TT_ENUM_ENTRY(HapticTypes, MediumImpact),
              TT_ENUM_ENTRY(HapticTypes, HeavyImpact), TT_ENUM_ENTRY(HapticTypes, RigidImpact),
              TT_ENUM_ENTRY(HapticTypes, SoftImpact), TT_ENUM_ENTRY(HapticTypes, None));

}  // namespace tt
