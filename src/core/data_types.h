// Saved-game selectors and keys: DataType picks one dictionary of the saved
// game; SettingType, StateType and InventoryType are keys of those
// dictionaries and are written by member name; OfflineData names the stations
// that earn while the game is closed (see core/identifiers.h for its keys).
// Plain values, usable anywhere.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// Not stored. TUTORIAL selects no dictionary: reading or writing it fails.
enum class DataType : std::int32_t {
    SETTING = 0,
    CURRENCY = 1,
    STATE = 2,
    INVENTORY = 3,
    COLLECTABLE = 4,
    UNLOCK = 5,
    TUTORIAL = 6,
    INTERACTABLE = 7,
    Supplies = 8,
};

// Stored by name. Haptic: 1 on, 0 off (on when absent). MuteAudio: 1 muted (0 when absent).
enum class SettingType : std::int32_t {
    Haptic = 0,
    MuteAudio = 1,
};

// Stored by name. Level and ActiveLevel hold level ids; MuteAudio is an old
// home of the mute flag that the audio service clears when it finds it.
enum class StateType : std::int32_t {
    Level = 0,
    MuteAudio = 1,
    ActiveLevel = 2,
    RateUsTime = 3,
};

// Stored by name: keys of the Inventory, Collectable and Unlock dictionaries.
enum class InventoryType : std::int32_t {
    ExpendTile = 0,
    Staff = 1,
    Upgrade = 2,
    TutorialStep = 3,
    SmartlookEvent = 4,
    OfflineData = 5,
};

// No member 0: the number is the last two digits of an offline-income key.
enum class OfflineData : std::int32_t {
    CashRegister = 1,
    SupplyStation = 2,
};

TT_ENUM_NAMES(DataType, TT_ENUM_ENTRY(DataType, SETTING), TT_ENUM_ENTRY(DataType, CURRENCY),
              TT_ENUM_ENTRY(DataType, STATE), TT_ENUM_ENTRY(DataType, INVENTORY),
              TT_ENUM_ENTRY(DataType, COLLECTABLE), TT_ENUM_ENTRY(DataType, UNLOCK),
              TT_ENUM_ENTRY(DataType, TUTORIAL), TT_ENUM_ENTRY(DataType, INTERACTABLE),
              TT_ENUM_ENTRY(DataType, Supplies));
TT_ENUM_NAMES(SettingType, TT_ENUM_ENTRY(SettingType, Haptic), TT_ENUM_ENTRY(SettingType, MuteAudio));
TT_ENUM_NAMES(StateType, TT_ENUM_ENTRY(StateType, Level), TT_ENUM_ENTRY(StateType, MuteAudio),
              TT_ENUM_ENTRY(StateType, ActiveLevel), TT_ENUM_ENTRY(StateType, RateUsTime));
TT_ENUM_NAMES(InventoryType, TT_ENUM_ENTRY(InventoryType, ExpendTile), TT_ENUM_ENTRY(InventoryType, Staff),
              TT_ENUM_ENTRY(InventoryType, Upgrade), TT_ENUM_ENTRY(InventoryType, TutorialStep),
              TT_ENUM_ENTRY(InventoryType, SmartlookEvent), TT_ENUM_ENTRY(InventoryType, OfflineData));
TT_ENUM_NAMES(OfflineData, TT_ENUM_ENTRY(OfflineData, CashRegister),
              TT_ENUM_ENTRY(OfflineData, SupplyStation));

}  // namespace tt
