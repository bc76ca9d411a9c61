// Progress moments: TutorialType (first-time tutorial steps, kept by number
// in the TutorialStep unlock list; finishing DropSourceTutorial is what lets
// the saved game be written at all), SmartLookEvent (moments reported once to
// session recording, kept by number in the SmartlookEvent unlock list) and
// FrenzyType (the kind of a frenzy event; in memory only).
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class TutorialType : std::int32_t {
    MoveToPlayTutorial = 0,
    CollectMoneyStackTutorial = 1,
    TileUnlockTutorial = 2,
    CollectSourceTutorial = 3,
    DropSourceTutorial = 4,
};

enum class SmartLookEvent : std::int32_t {
    CosmeticPickup = 0,
    CosmeticDrop = 1,
    CosmeticMoneyPickup = 2,
    T2ShirtSew = 3,
    T2ShirtPickup = 4,
    T2ShirtDrop = 5,
    VendingMachineUpgrade = 6,
    VendingMachineMoneyPickup = 7,
    ATMMoneyPickup = 8,
    FillSupply = 9,
};

enum class FrenzyType : std::int32_t {
    Tailor = 0,
    Customer = 1,
};

TT_ENUM_NAMES(TutorialType, TT_ENUM_ENTRY(TutorialType, MoveToPlayTutorial),
              TT_ENUM_ENTRY(TutorialType, CollectMoneyStackTutorial),
              TT_ENUM_ENTRY(TutorialType, TileUnlockTutorial),
              TT_ENUM_ENTRY(TutorialType, CollectSourceTutorial),
              TT_ENUM_ENTRY(TutorialType, DropSourceTutorial));
TT_ENUM_NAMES(SmartLookEvent, TT_ENUM_ENTRY(SmartLookEvent, CosmeticPickup),
              TT_ENUM_ENTRY(SmartLookEvent, CosmeticDrop), TT_ENUM_ENTRY(SmartLookEvent, CosmeticMoneyPickup),
              TT_ENUM_ENTRY(SmartLookEvent, T2ShirtSew), TT_ENUM_ENTRY(SmartLookEvent, T2ShirtPickup),
              TT_ENUM_ENTRY(SmartLookEvent, T2ShirtDrop),
              TT_ENUM_ENTRY(SmartLookEvent, VendingMachineUpgrade),
              TT_ENUM_ENTRY(SmartLookEvent, VendingMachineMoneyPickup),
              TT_ENUM_ENTRY(SmartLookEvent, ATMMoneyPickup), TT_ENUM_ENTRY(SmartLookEvent, FillSupply));
TT_ENUM_NAMES(FrenzyType, TT_ENUM_ENTRY(FrenzyType, Tailor), TT_ENUM_ENTRY(FrenzyType, Customer));

}  // namespace tt
