// DataProviderType: where the saved game is kept. The device's key-value store
// is the only kind; the configuration names it.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class DataProviderType : std::int32_t { PlayerPref = 0 };
TT_ENUM_NAMES(DataProviderType, TT_ENUM_ENTRY(DataProviderType, PlayerPref));

}  // namespace tt
