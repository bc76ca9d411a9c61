// PopupTypeExtantions: the blueprint name of each panel type, the part of
// its resource path after "Panels/". Pure table; any phase.
#pragma once
#include <string_view>

#include "core/ui_types.h"

namespace tt {

struct PopupTypeExtantions {
    // "" for a value outside the enumeration.
    static std::string_view GetPopupPrefabName(PopupType type);
};

}  // namespace tt
