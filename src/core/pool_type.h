// PoolType: the identity of every pooled kind of scene object and of every
// kind of character, numbered by hundreds (characters 1-99, supplies 2xx,
// product looks 1xx, money and tiles 7xx, markers and texts 8xx, particles 2xxx). Written by
// number inside inventory items, so the numbers must never change.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class PoolType : std::int32_t {
    All = 999,        // wildcard in carry-point and container queries
    Undefined = 998,  // no pool type set
    SalesWoman = 1,
    CustomerNormal = 51,
    CustomerVip = 52,
    ArcadeReader = 60,  // the arcade corner's own visitors, never in CustomerPoolTypes
    ShoppingStaff = 75,
    TailorStaff = 76,
    RollStaff = 77,
    ShoeMakerStaff = 78,
    CashierStaff = 79,
    Intern = 80,
    FoldedShirt = 101,
    HangedShirt = 102,
    Trousers = 103,
    Shoes = 104,
    Makeup = 105,
    SupplyBook = 201,
    SupplyTicket = 202,
    Money = 701,
    MoneyUI = 702,
    TileIcon = 703,
    TileIconUI = 704,
    BeaconIcon = 801,
    UnlockNeedTiles = 802,
    StaffWarningMessage = 803,
    EarnText = 804,
    Empty = 1001,  // a container slot filled with no visible object
    NewTileParticle = 2000,
    DollarScatterParticle = 2001,
    SparkleAreaParticle = 2002,
    SuperStaffParticle = 2003,
    FrenzyModeParticle = 2004,
};

TT_ENUM_NAMES(PoolType, TT_ENUM_ENTRY(PoolType, All), TT_ENUM_ENTRY(PoolType, Undefined),
              TT_ENUM_ENTRY(PoolType, SalesWoman), TT_ENUM_ENTRY(PoolType, CustomerNormal),
              TT_ENUM_ENTRY(PoolType, CustomerVip), TT_ENUM_ENTRY(PoolType, ArcadeReader),
              TT_ENUM_ENTRY(PoolType, ShoppingStaff), TT_ENUM_ENTRY(PoolType, TailorStaff),
              TT_ENUM_ENTRY(PoolType, RollStaff), TT_ENUM_ENTRY(PoolType, ShoeMakerStaff),
              TT_ENUM_ENTRY(PoolType, CashierStaff), TT_ENUM_ENTRY(PoolType, Intern),
              TT_ENUM_ENTRY(PoolType, FoldedShirt), TT_ENUM_ENTRY(PoolType, HangedShirt),
              TT_ENUM_ENTRY(PoolType, Trousers), TT_ENUM_ENTRY(PoolType, Shoes),
              TT_ENUM_ENTRY(PoolType, Makeup), TT_ENUM_ENTRY(PoolType, SupplyBook),
              TT_ENUM_ENTRY(PoolType, SupplyTicket), TT_ENUM_ENTRY(PoolType, Money),
              TT_ENUM_ENTRY(PoolType, MoneyUI), TT_ENUM_ENTRY(PoolType, TileIcon),
              TT_ENUM_ENTRY(PoolType, TileIconUI), TT_ENUM_ENTRY(PoolType, BeaconIcon),
              TT_ENUM_ENTRY(PoolType, UnlockNeedTiles), TT_ENUM_ENTRY(PoolType, StaffWarningMessage),
              TT_ENUM_ENTRY(PoolType, EarnText), TT_ENUM_ENTRY(PoolType, Empty),
              TT_ENUM_ENTRY(PoolType, NewTileParticle), TT_ENUM_ENTRY(PoolType, DollarScatterParticle),
              TT_ENUM_ENTRY(PoolType, SparkleAreaParticle), TT_ENUM_ENTRY(PoolType, SuperStaffParticle),
              TT_ENUM_ENTRY(PoolType, FrenzyModeParticle));

}  // namespace tt
