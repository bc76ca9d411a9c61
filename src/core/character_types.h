// Character enumerations: CharacterType (who a character is, reported by
// every interactor; zero means not set), CharacterDataType (keys of a
// character's data values, also the target of upgrades and boosts),
// CarryPointType (where carried items sit on the body) and AnimationType
// (animation states). In memory only.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

// No member 0. Stations test Saler to tell the player from AI agents.
enum class CharacterType : std::int32_t {
    Saler = 1,
    Customer = 2,
    ShoppingStaff = 3,
    CashierStaff = 4,
    Influencer = 5,
    // The sewing line's worker; stations list it among their getters and fillers.
    TailorStaff = 6,
    // The arcade's intern: the only one who takes from the ticket bin and fills
    // the machines' ticket trays, so shoppers never take those for stock.
    Intern = 7,
};

enum class CharacterDataType : std::int32_t {
    TeamID = 0,
    PoolType = 1,
    ModelPath = 2,
    ModelName = 3,
    CharacterType = 4,
    MoveSpeed = 5,
    StoppingDistance = 6,
    InteractRange = 7,
    CarryPointsCapacities = 8,
    SightRange = 9,
    ManifactureTime = 10,
    InteractionCount = 11,
    InteractionRatio = 12,
    TransportTime = 13,
    BookReadCount = 14,
    BookReadTime = 15,
    CashPerBook = 16,
};

enum class CarryPointType : std::int32_t {
    Back = 0,
    Shoulders = 1,
    Elbows = 2,
    Hands = 3,
    RightShoulder = 4,
    RightElbow = 5,
    RightHand = 6,
    LeftShoulder = 7,
    LeftElbow = 8,
    LeftHand = 9,
};

enum class AnimationType : std::int32_t {
    Idle = 0,
    Walk = 1,
    Special = 2,
    Work = 3,
    SpecialIdle = 4,
    Pick = 5,
};

TT_ENUM_NAMES(CharacterType, TT_ENUM_ENTRY(CharacterType, Saler), TT_ENUM_ENTRY(CharacterType, Customer),
              TT_ENUM_ENTRY(CharacterType, ShoppingStaff), TT_ENUM_ENTRY(CharacterType, CashierStaff),
              TT_ENUM_ENTRY(CharacterType, Influencer), TT_ENUM_ENTRY(CharacterType, TailorStaff),
              TT_ENUM_ENTRY(CharacterType, Intern));
TT_ENUM_NAMES(CharacterDataType, TT_ENUM_ENTRY(CharacterDataType, TeamID),
              TT_ENUM_ENTRY(CharacterDataType, PoolType), TT_ENUM_ENTRY(CharacterDataType, ModelPath),
              TT_ENUM_ENTRY(CharacterDataType, ModelName), TT_ENUM_ENTRY(CharacterDataType, CharacterType),
              TT_ENUM_ENTRY(CharacterDataType, MoveSpeed), TT_ENUM_ENTRY(CharacterDataType, StoppingDistance),
              TT_ENUM_ENTRY(CharacterDataType, InteractRange),
              TT_ENUM_ENTRY(CharacterDataType, CarryPointsCapacities),
              TT_ENUM_ENTRY(CharacterDataType, SightRange), TT_ENUM_ENTRY(CharacterDataType, ManifactureTime),
              TT_ENUM_ENTRY(CharacterDataType, InteractionCount),
              TT_ENUM_ENTRY(CharacterDataType, InteractionRatio),
              TT_ENUM_ENTRY(CharacterDataType, TransportTime),
              TT_ENUM_ENTRY(CharacterDataType, BookReadCount), TT_ENUM_ENTRY(CharacterDataType, BookReadTime),
              TT_ENUM_ENTRY(CharacterDataType, CashPerBook));
TT_ENUM_NAMES(CarryPointType, TT_ENUM_ENTRY(CarryPointType, Back), TT_ENUM_ENTRY(CarryPointType, Shoulders),
              TT_ENUM_ENTRY(CarryPointType, Elbows), TT_ENUM_ENTRY(CarryPointType, Hands),
              TT_ENUM_ENTRY(CarryPointType, RightShoulder), TT_ENUM_ENTRY(CarryPointType, RightElbow),
              TT_ENUM_ENTRY(CarryPointType, RightHand), TT_ENUM_ENTRY(CarryPointType, LeftShoulder),
              TT_ENUM_ENTRY(CarryPointType, LeftElbow), TT_ENUM_ENTRY(CarryPointType, LeftHand));
TT_ENUM_NAMES(AnimationType, TT_ENUM_ENTRY(AnimationType, Idle), TT_ENUM_ENTRY(AnimationType, Walk),
              TT_ENUM_ENTRY(AnimationType, Special), TT_ENUM_ENTRY(AnimationType, Work),
              TT_ENUM_ENTRY(AnimationType, SpecialIdle), TT_ENUM_ENTRY(AnimationType, Pick));

}  // namespace tt
