// User-interface enumerations: PopupType (the panels), WarningType (the
// warnings shown to the player) and WarningTextType (their text style).
// In memory only.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// No member 0.
enum class PopupType : std::int32_t {
    GamePlayPanel = 1,
    HRBuyStaffPanel = 2,
    HRUpgradeStaffPanel = 3,
    ATMPanel = 4,
    VendingPanel = 5,
    SupplyPanel = 6,
    SwitchScenePanel = 7,
    OffScreenIndicatorPanel = 8,
    TipBoxPanel = 9,
    // What the tills earned while the game was closed, on return.
    AwayEarningsPanel = 10,
};

// Here 0 is a real member, so a value-initialized WarningType means StorageFull, not the absence
// of a warning.
enum class WarningType : std::int32_t {
    StorageFull = 0,
    NotEnoughCoin = 1,
    CapacityUpgraded = 2,
};

// A value-initialized WarningTextType is DefaultWarning, the ordinary style.
enum class WarningTextType : std::int32_t {
    DefaultWarning = 0,
    UpgradeWarningText = 1,
};

TT_ENUM_NAMES(PopupType, TT_ENUM_ENTRY(PopupType, GamePlayPanel), TT_ENUM_ENTRY(PopupType, HRBuyStaffPanel),
              TT_ENUM_ENTRY(PopupType, HRUpgradeStaffPanel), TT_ENUM_ENTRY(PopupType, ATMPanel),
              TT_ENUM_ENTRY(PopupType, VendingPanel), TT_ENUM_ENTRY(PopupType, SupplyPanel),
              TT_ENUM_ENTRY(PopupType, SwitchScenePanel), TT_ENUM_ENTRY(PopupType, OffScreenIndicatorPanel),
              TT_ENUM_ENTRY(PopupType, TipBoxPanel), TT_ENUM_ENTRY(PopupType, AwayEarningsPanel));
TT_ENUM_NAMES(WarningType, TT_ENUM_ENTRY(WarningType, StorageFull), TT_ENUM_ENTRY(WarningType, NotEnoughCoin),
              TT_ENUM_ENTRY(WarningType, CapacityUpgraded));
TT_ENUM_NAMES(WarningTextType, TT_ENUM_ENTRY(WarningTextType, DefaultWarning),
              TT_ENUM_ENTRY(WarningTextType, UpgradeWarningText));

}  // namespace tt
