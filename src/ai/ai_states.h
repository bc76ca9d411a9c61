// The state numbers of every AI machine, as stored in a brain's integer
// currentState: customers, shopping staff and cashiers, plus the influencer
// and tailor machines that no brain runs yet. The numbers are what the brains
// compare and advance by one, so they must never change. In memory only.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// A customer starts at 0, where ResetAIState puts it, and IncreaseCustomerState adds one: 12
// becomes 13, the wait at the register turning into the payment. States that follow each other
// must therefore keep adjacent numbers. The increment has no upper limit, so advancing from 14
// would give 15, which names no state.
enum class CustomerState : std::int32_t {
    WaitingAtDoor = 0,
    SearchMakeupDesk = 1,
    GoToMakeupDesk = 2,
    WaitAtMakeupDesk = 3,
    PayToMakeupDesk = 4,
    SetWishList = 5,
    SearchingProduct = 6,
    ReceivingProduct = 7,
    SearchVendingMachine = 8,
    GoToVendingMachine = 9,
    PayToVendingMachine = 10,
    GoingToCashRegister = 11,
    WaitAtCashRegister = 12,
    PayToCashRegister = 13,
    GettingOutDoor = 14,
};

// Adding one leads from the search to the drop, but from DroppingProduct it would give 4, which
// names no state; going round again needs the number set back to 0.
enum class ShoppingStaffState : std::int32_t {
    SearchingProduct = 0,
    ReceivingProduct = 1,
    GoingToContainer = 2,
    DroppingProduct = 3,
};

// With two states, a plain increment gives a named state only from 0.
enum class CashierStaffState : std::int32_t {
    GoToCashRegister = 0,
    GetPaidForProduct = 1,
};

// GettingOutDoor is 3 here and 14 for customers, so a bare integer state means nothing without
// knowing which machine it belongs to.
enum class InfluencerState : std::int32_t {
    WaitingAtDoor = 0,
    SearchingWaitPoint = 1,
    TakingPicture = 2,
    GettingOutDoor = 3,
};

// A reset to 0 lands on Decide, not on a movement or work state.
enum class TailorStaffState : std::int32_t {
    Decide = 0,
    MoveToMachine = 1,
    Roll = 2,
    GoToContainer = 3,
    DropRoll = 4,
    GoToManufacturer = 5,
    SewingProduct = 6,
};

// Pairs the enumerators with their names, in the order of the enum; a state added above needs its
// entry here as well. The same holds for the four lists below.
TT_ENUM_NAMES(CustomerState, TT_ENUM_ENTRY(CustomerState, WaitingAtDoor),
              TT_ENUM_ENTRY(CustomerState, SearchMakeupDesk), TT_ENUM_ENTRY(CustomerState, GoToMakeupDesk),
              TT_ENUM_ENTRY(CustomerState, WaitAtMakeupDesk), TT_ENUM_ENTRY(CustomerState, PayToMakeupDesk),
              TT_ENUM_ENTRY(CustomerState, SetWishList), TT_ENUM_ENTRY(CustomerState, SearchingProduct),
              TT_ENUM_ENTRY(CustomerState, ReceivingProduct),
              TT_ENUM_ENTRY(CustomerState, SearchVendingMachine),
              TT_ENUM_ENTRY(CustomerState, GoToVendingMachine),
              TT_ENUM_ENTRY(CustomerState, PayToVendingMachine),
              TT_ENUM_ENTRY(CustomerState, GoingToCashRegister),
              TT_ENUM_ENTRY(CustomerState, WaitAtCashRegister),
              TT_ENUM_ENTRY(CustomerState, PayToCashRegister), TT_ENUM_ENTRY(CustomerState, GettingOutDoor));
TT_ENUM_NAMES(ShoppingStaffState, TT_ENUM_ENTRY(ShoppingStaffState, SearchingProduct),
              TT_ENUM_ENTRY(ShoppingStaffState, ReceivingProduct),
              TT_ENUM_ENTRY(ShoppingStaffState, GoingToContainer),
              TT_ENUM_ENTRY(ShoppingStaffState, DroppingProduct));
TT_ENUM_NAMES(CashierStaffState, TT_ENUM_ENTRY(CashierStaffState, GoToCashRegister),
              TT_ENUM_ENTRY(CashierStaffState, GetPaidForProduct));
TT_ENUM_NAMES(InfluencerState, TT_ENUM_ENTRY(InfluencerState, WaitingAtDoor),
              TT_ENUM_ENTRY(InfluencerState, SearchingWaitPoint),
              TT_ENUM_ENTRY(InfluencerState, TakingPicture), TT_ENUM_ENTRY(InfluencerState, GettingOutDoor));
TT_ENUM_NAMES(TailorStaffState, TT_ENUM_ENTRY(TailorStaffState, Decide),
              TT_ENUM_ENTRY(TailorStaffState, MoveToMachine), TT_ENUM_ENTRY(TailorStaffState, Roll),
              TT_ENUM_ENTRY(TailorStaffState, GoToContainer), TT_ENUM_ENTRY(TailorStaffState, DropRoll),
              TT_ENUM_ENTRY(TailorStaffState, GoToManufacturer),
              TT_ENUM_ENTRY(TailorStaffState, SewingProduct));

}  // namespace tt
