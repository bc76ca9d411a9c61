// The enumerations several subsystems share. Member names and numbers are part
// of the saved-game format (some are stored by name, some by number): never
// renumber or rename a member. Name tables (TT_ENUM_NAMES) serve reading and
// writing by name.
#pragma once
#include "engine/reflector.h"

namespace tt {

// Numbers and names for the game's shared kinds, kept side by side: each enumeration fixes its
// values by hand, and a TT_ENUM_NAMES table further down repeats them with the member's text.
// Nothing in this file ties the two together, so a new member needs an entry in both places or it
// has a number but no name. Several of the types are keys of the maps in GameData, where the
// document stores the name instead of the number. Being scoped, the enumerations may reuse each
// other's member names, and the same name often carries a different number.
enum class DataType : int {
    SETTING = 0, CURRENCY = 1, STATE = 2, INVENTORY = 3, COLLECTABLE = 4, UNLOCK = 5, TUTORIAL = 6,
    INTERACTABLE = 7, Supplies = 8
};
// Key of GameData's Setting map, whose values are plain ints. MuteAudio is also a StateType member
// with the same number, but the two are separate keys in separate maps.
enum class SettingType : int { Haptic = 0, MuteAudio = 1 };
// Key of GameData's State map. Values are ints, so anything kept under these keys has to fit an
// int.
enum class StateType : int { Level = 0, MuteAudio = 1, ActiveLevel = 2, RateUsTime = 3 };
// None is 3, not 0, so a zero-initialised CurrencyType means Coin. Code that needs "no currency"
// must set None explicitly.
enum class CurrencyType : int { Coin = 0, Cosmetic = 1, Supply = 2, None = 3 };
// Keys three saved maps at once: Inventory (JSON records), Collectable (int to int) and Unlock
// (lists of ints). A renamed member would therefore lose its entries in all three on the next
// read, since unknown keys are skipped. The OfflineData member is unrelated in type to the
// enumeration of that name below.
enum class InventoryType : int {
    ExpendTile = 0, Staff = 1, Upgrade = 2, TutorialStep = 3, SmartlookEvent = 4, OfflineData = 5
};
// The last two digits of an OfflineIncomeKey: level 3 gives 301 for CashRegister and 302 for
// SupplyStation. Values must stay between 0 and 99, because a kind of 101 on level 3 would give
// 401, the key of CashRegister on level 4.
enum class OfflineData : int { CashRegister = 1, SupplyStation = 2 };
// Key of GameData's Supplies map, whose values are strings, unlike the int values of the currency
// and state maps.
enum class SupplyType : int { RedRoll = 0, BlueRoll = 1, GreenRoll = 2, YellowRoll = 3 };

// Numbers are sparse and run up to 2004, so they suit a map key but not an array index. No member
// is 0: a zero-initialised PoolType matches nothing and has no name, and "no pool" has to be
// written as Undefined (998).
enum class PoolType : int {
    All = 999, Undefined = 998, SalesWoman = 1, CustomerNormal = 51, CustomerVip = 52, ShoppingStaff = 75,
    TailorStaff = 76, RollStaff = 77, ShoeMakerStaff = 78, CashierStaff = 79, SupplyBook = 201,
    SupplyTicket = 202, Money = 701, MoneyUI = 702, TileIcon = 703, TileIconUI = 704, BeaconIcon = 801,
    UnlockNeedTiles = 802, StaffWarningMessage = 803, EarnText = 804, Empty = 1001, NewTileParticle = 2000,
    DollarScatterParticle = 2001, SparkleAreaParticle = 2002, SuperStaffParticle = 2003,
    FrenzyModeParticle = 2004
};

// Starts at 1, so 0 is no character. ShoppingStaff and CashierStaff are 3 and 4 here but 75 and 79
// in PoolType; converting between the two needs a mapping, not a cast.
enum class CharacterType : int { Saler = 1, Customer = 2, ShoppingStaff = 3, CashierStaff = 4, Influencer = 5 };
// Contiguous from 0 to 16. The members PoolType and CharacterType share their names with
// enumerations above, so write CharacterDataType::PoolType for the member and PoolType for the
// type.
enum class CharacterDataType : int {
    TeamID = 0, PoolType = 1, ModelPath = 2, ModelName = 3, CharacterType = 4, MoveSpeed = 5,
    StoppingDistance = 6, InteractRange = 7, CarryPointsCapacities = 8, SightRange = 9, ManifactureTime = 10,
    InteractionCount = 11, InteractionRatio = 12, TransportTime = 13, BookReadCount = 14, BookReadTime = 15,
    CashPerBook = 16
};
enum class StationType : int { None = 0, Shop = 1, Atelier = 2 };
// Invalid is 0, so a value left zero-initialised is recognisable as not set. ATMPanel is 11 here
// and 4 in PopupType.
enum class InteractableType : int {
    Invalid = 0, Container = 1, Manifacturer = 2, CashRegister = 3, HRTable = 4, Expendable = 5, ATM = 6,
    VendingMachine = 7, VendingUpgrade = 8, Stairs = 9, SupplyStation = 10, ATMPanel = 11, TipBox = 12,
    BallContainers = 13, CollectMoney = 14, HireStaffStation = 15, UpgradeStaffStation = 16
};
// Four points without a side, then three right and three left in the same order, so a left point
// is its right counterpart plus 3: RightHand 6, LeftHand 9. Inserting a member between them would
// break that spacing.
enum class CarryPointType : int {
    Back = 0, Shoulders = 1, Elbows = 2, Hands = 3, RightShoulder = 4, RightElbow = 5, RightHand = 6,
    LeftShoulder = 7, LeftElbow = 8, LeftHand = 9
};
enum class CollectableObjectType : int { Products = 0, Money = 1, Raw = 2, Makeup = 3, Currency = 4 };
// Starts at 1, unlike CollectableObjectType, so a zero-initialised value is none of the three and
// has no name.
enum class CollectableShowType : int { Folded = 1, Hanged = 2, Carry = 3 };
// Empty is 0, which makes it the state of a zero-initialised slot.
enum class SlotState : int { Empty = 0, Filling = 1, Filled = 2 };
// A zero-initialised method is UnChecked, so either of the other two has to be chosen explicitly.
enum class ExchangeMethod : int { UnChecked = 0, ClampZero = 1, LimitZero = 2 };
enum class TutorialType : int {
    MoveToPlayTutorial = 0, CollectMoneyStackTutorial = 1, TileUnlockTutorial = 2, CollectSourceTutorial = 3,
    DropSourceTutorial = 4
};
// Starts at 1, leaving 0 without a panel or a name.
enum class PopupType : int {
    GamePlayPanel = 1, HRBuyStaffPanel = 2, HRUpgradeStaffPanel = 3, ATMPanel = 4, VendingPanel = 5,
    SupplyPanel = 6, SwitchScenePanel = 7, OffScreenIndicatorPanel = 8, TipBoxPanel = 9
};
// Numbered independently of WarningTextType: 1 is NotEnoughCoin here and UpgradeWarningText there,
// so the two must not be swapped through an int.
enum class WarningType : int { StorageFull = 0, NotEnoughCoin = 1, CapacityUpgraded = 2 };
enum class WarningTextType : int { DefaultWarning = 0, UpgradeWarningText = 1 };
enum class AudioType : int {
    BackgroundMusic = 0, MoneyDropSound = 1, MoneyGetterSound = 2, TileUnlockSound = 3, SupplyGetterSound = 4,
    SupplyDropSound = 5
};
enum class AnimationType : int { Idle = 0, Walk = 1, Special = 2, Work = 3, SpecialIdle = 4, Pick = 5 };
enum class CameraType : int {
    IdleScreenCamera = 0, InGameCamera = 1, InGameCameraTP = 2, InGameFront = 3, InGameCross = 4,
    InGamePlayable = 5
};
// UNDEFINED is 0 here, whereas PoolType's Undefined is 998; a test against 0 works only for this
// one.
enum class MatColorGroup : int { UNDEFINED = 0, RED = 1, ORANGE = 2, YELLOW = 3, GREEN = 4, BLUE = 5, PURPLE = 6 };
enum class MatType : int { Normal = 0, Paint = 1, Shoe = 2, YarnBall = 3 };
enum class FrenzyType : int { Tailor = 0, Customer = 1 };
// Spelled with a capital L, unlike the InventoryType member SmartlookEvent; the two are different
// identifiers and different texts.
enum class SmartLookEvent : int {
    CosmeticPickup = 0, CosmeticDrop = 1, CosmeticMoneyPickup = 2, T2ShirtSew = 3, T2ShirtPickup = 4,
    T2ShirtDrop = 5, VendingMachineUpgrade = 6, VendingMachineMoneyPickup = 7, ATMMoneyPickup = 8, FillSupply = 9
};

// Offline-income key of a station kind on a level: LevelId * 100 + kind.
constexpr int OfflineIncomeKey(int levelId, OfflineData kind) { return levelId * 100 + static_cast<int>(kind); }

// "Supplies" is in mixed case while its neighbours are upper case. The text follows the member's
// spelling exactly and has to stay that way for names already written.
TT_ENUM_NAMES(DataType, {0, "SETTING"}, {1, "CURRENCY"}, {2, "STATE"}, {3, "INVENTORY"}, {4, "COLLECTABLE"},
              {5, "UNLOCK"}, {6, "TUTORIAL"}, {7, "INTERACTABLE"}, {8, "Supplies"});
TT_ENUM_NAMES(SettingType, {0, "Haptic"}, {1, "MuteAudio"});
TT_ENUM_NAMES(StateType, {0, "Level"}, {1, "MuteAudio"}, {2, "ActiveLevel"}, {3, "RateUsTime"});
TT_ENUM_NAMES(CurrencyType, {0, "Coin"}, {1, "Cosmetic"}, {2, "Supply"}, {3, "None"});
TT_ENUM_NAMES(InventoryType, {0, "ExpendTile"}, {1, "Staff"}, {2, "Upgrade"}, {3, "TutorialStep"},
              {4, "SmartlookEvent"}, {5, "OfflineData"});
TT_ENUM_NAMES(OfflineData, {1, "CashRegister"}, {2, "SupplyStation"});
TT_ENUM_NAMES(SupplyType, {0, "RedRoll"}, {1, "BlueRoll"}, {2, "GreenRoll"}, {3, "YellowRoll"});
// Rows follow the declaration, not the numbers, and the gaps mean a position in the table says
// nothing about the value; only the number in each row does.
TT_ENUM_NAMES(PoolType, {999, "All"}, {998, "Undefined"}, {1, "SalesWoman"}, {51, "CustomerNormal"},
              {52, "CustomerVip"}, {75, "ShoppingStaff"}, {76, "TailorStaff"}, {77, "RollStaff"},
              {78, "ShoeMakerStaff"}, {79, "CashierStaff"}, {201, "SupplyBook"}, {202, "SupplyTicket"},
              {701, "Money"}, {702, "MoneyUI"}, {703, "TileIcon"}, {704, "TileIconUI"}, {801, "BeaconIcon"},
              {802, "UnlockNeedTiles"}, {803, "StaffWarningMessage"}, {804, "EarnText"}, {1001, "Empty"},
              {2000, "NewTileParticle"}, {2001, "DollarScatterParticle"}, {2002, "SparkleAreaParticle"},
              {2003, "SuperStaffParticle"}, {2004, "FrenzyModeParticle"});
TT_ENUM_NAMES(CharacterType, {1, "Saler"}, {2, "Customer"}, {3, "ShoppingStaff"}, {4, "CashierStaff"},
              {5, "Influencer"});
// The texts "PoolType" and "CharacterType" name data fields here, so they must be looked up in
// this table and not in those of the enumerations with the same names.
TT_ENUM_NAMES(CharacterDataType, {0, "TeamID"}, {1, "PoolType"}, {2, "ModelPath"}, {3, "ModelName"},
              {4, "CharacterType"}, {5, "MoveSpeed"}, {6, "StoppingDistance"}, {7, "InteractRange"},
              {8, "CarryPointsCapacities"}, {9, "SightRange"}, {10, "ManifactureTime"}, {11, "InteractionCount"},
              {12, "InteractionRatio"}, {13, "TransportTime"}, {14, "BookReadCount"}, {15, "BookReadTime"},
              {16, "CashPerBook"});
TT_ENUM_NAMES(StationType, {0, "None"}, {1, "Shop"}, {2, "Atelier"});
TT_ENUM_NAMES(InteractableType, {0, "Invalid"}, {1, "Container"}, {2, "Manifacturer"}, {3, "CashRegister"},
              {4, "HRTable"}, {5, "Expendable"}, {6, "ATM"}, {7, "VendingMachine"}, {8, "VendingUpgrade"},
              {9, "Stairs"}, {10, "SupplyStation"}, {11, "ATMPanel"}, {12, "TipBox"}, {13, "BallContainers"},
              {14, "CollectMoney"}, {15, "HireStaffStation"}, {16, "UpgradeStaffStation"});
TT_ENUM_NAMES(CarryPointType, {0, "Back"}, {1, "Shoulders"}, {2, "Elbows"}, {3, "Hands"}, {4, "RightShoulder"},
              {5, "RightElbow"}, {6, "RightHand"}, {7, "LeftShoulder"}, {8, "LeftElbow"}, {9, "LeftHand"});
TT_ENUM_NAMES(CollectableObjectType, {0, "Products"}, {1, "Money"}, {2, "Raw"}, {3, "Makeup"}, {4, "Currency"});
TT_ENUM_NAMES(CollectableShowType, {1, "Folded"}, {2, "Hanged"}, {3, "Carry"});
TT_ENUM_NAMES(SlotState, {0, "Empty"}, {1, "Filling"}, {2, "Filled"});
TT_ENUM_NAMES(ExchangeMethod, {0, "UnChecked"}, {1, "ClampZero"}, {2, "LimitZero"});
TT_ENUM_NAMES(TutorialType, {0, "MoveToPlayTutorial"}, {1, "CollectMoneyStackTutorial"}, {2, "TileUnlockTutorial"},
              {3, "CollectSourceTutorial"}, {4, "DropSourceTutorial"});
TT_ENUM_NAMES(PopupType, {1, "GamePlayPanel"}, {2, "HRBuyStaffPanel"}, {3, "HRUpgradeStaffPanel"}, {4, "ATMPanel"},
              {5, "VendingPanel"}, {6, "SupplyPanel"}, {7, "SwitchScenePanel"}, {8, "OffScreenIndicatorPanel"},
              {9, "TipBoxPanel"});
TT_ENUM_NAMES(WarningType, {0, "StorageFull"}, {1, "NotEnoughCoin"}, {2, "CapacityUpgraded"});
TT_ENUM_NAMES(WarningTextType, {0, "DefaultWarning"}, {1, "UpgradeWarningText"});
TT_ENUM_NAMES(AudioType, {0, "BackgroundMusic"}, {1, "MoneyDropSound"}, {2, "MoneyGetterSound"},
              {3, "TileUnlockSound"}, {4, "SupplyGetterSound"}, {5, "SupplyDropSound"});
TT_ENUM_NAMES(AnimationType, {0, "Idle"}, {1, "Walk"}, {2, "Special"}, {3, "Work"}, {4, "SpecialIdle"}, {5, "Pick"});
TT_ENUM_NAMES(CameraType, {0, "IdleScreenCamera"}, {1, "InGameCamera"}, {2, "InGameCameraTP"}, {3, "InGameFront"},
              {4, "InGameCross"}, {5, "InGamePlayable"});
TT_ENUM_NAMES(MatColorGroup, {0, "UNDEFINED"}, {1, "RED"}, {2, "ORANGE"}, {3, "YELLOW"}, {4, "GREEN"}, {5, "BLUE"},
              {6, "PURPLE"});
TT_ENUM_NAMES(MatType, {0, "Normal"}, {1, "Paint"}, {2, "Shoe"}, {3, "YarnBall"});
TT_ENUM_NAMES(FrenzyType, {0, "Tailor"}, {1, "Customer"});
TT_ENUM_NAMES(SmartLookEvent, {0, "CosmeticPickup"}, {1, "CosmeticDrop"}, {2, "CosmeticMoneyPickup"},
              {3, "T2ShirtSew"}, {4, "T2ShirtPickup"}, {5, "T2ShirtDrop"}, {6, "VendingMachineUpgrade"},
              {7, "VendingMachineMoneyPickup"}, {8, "ATMMoneyPickup"}, {9, "FillSupply"});

}  // namespace tt
