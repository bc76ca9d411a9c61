// Station enumerations: StationType (the area a staff member or upgrade
// belongs to; filters the staff and upgrade panels), InteractableType (the
// kind every station reports) and SlotState (one storage slot of a station,
// read by AI agents looking for products). In memory only.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class StationType : std::int32_t {
    None = 0,
    Shop = 1,
    Atelier = 2,
};

enum class InteractableType : std::int32_t {
    Invalid = 0,
    Container = 1,
    Manifacturer = 2,
    CashRegister = 3,
    HRTable = 4,
    Expendable = 5,
    ATM = 6,
    VendingMachine = 7,
    VendingUpgrade = 8,
    Stairs = 9,
    SupplyStation = 10,
    ATMPanel = 11,
    TipBox = 12,
    BallContainers = 13,
    CollectMoney = 14,
    HireStaffStation = 15,
    UpgradeStaffStation = 16,
};

// Filling: an item is on its way into the slot.
enum class SlotState : std::int32_t {
    Empty = 0,
    Filling = 1,
    Filled = 2,
};

TT_ENUM_NAMES(StationType, TT_ENUM_ENTRY(StationType, None), TT_ENUM_ENTRY(StationType, Shop),
              TT_ENUM_ENTRY(StationType, Atelier));
TT_ENUM_NAMES(InteractableType, TT_ENUM_ENTRY(InteractableType, Invalid),
              TT_ENUM_ENTRY(InteractableType, Container), TT_ENUM_ENTRY(InteractableType, Manifacturer),
              TT_ENUM_ENTRY(InteractableType, CashRegister), TT_ENUM_ENTRY(InteractableType, HRTable),
              TT_ENUM_ENTRY(InteractableType, Expendable), TT_ENUM_ENTRY(InteractableType, ATM),
              TT_ENUM_ENTRY(InteractableType, VendingMachine),
              TT_ENUM_ENTRY(InteractableType, VendingUpgrade), TT_ENUM_ENTRY(InteractableType, Stairs),
              TT_ENUM_ENTRY(InteractableType, SupplyStation), TT_ENUM_ENTRY(InteractableType, ATMPanel),
              TT_ENUM_ENTRY(InteractableType, TipBox), TT_ENUM_ENTRY(InteractableType, BallContainers),
              TT_ENUM_ENTRY(InteractableType, CollectMoney),
              TT_ENUM_ENTRY(InteractableType, HireStaffStation),
              TT_ENUM_ENTRY(InteractableType, UpgradeStaffStation));
TT_ENUM_NAMES(SlotState, TT_ENUM_ENTRY(SlotState, Empty), TT_ENUM_ENTRY(SlotState, Filling),
              TT_ENUM_ENTRY(SlotState, Filled));

}  // namespace tt
