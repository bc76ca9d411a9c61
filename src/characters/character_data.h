// CharacterData: one kind of character's authored numbers (speed, stopping
// distance, transport time, carry capacities, ...), a configuration asset
// referenced by the character's blueprint. GetData answers one value by kind;
// the character controller applies upgrades and boosts on top (see
// ICharacterController::GetCharacterValue).
#pragma once
#include <variant>

#include "core/character_types.h"
#include "core/pool_type.h"
#include "engine/reflector.h"

namespace tt {

struct CarryPointsCapacities {
    int BackCapacity = 3;
    int ElbowsCapacity = 3;
    int HandsCapacity = 3;
    void Reflect(Reflector& r) {
        r.Field("BackCapacity", BackCapacity);
        r.Field("ElbowsCapacity", ElbowsCapacity);
        r.Field("HandsCapacity", HandsCapacity);
    }
};

// One character value: nothing, an int, a float, an enum or the capacities.
using CharacterValue =
    std::variant<std::monostate, int, float, PoolType, CharacterType, CarryPointsCapacities>;

struct CharacterData {
    int TeamID = 0;
    PoolType Pool = PoolType::Undefined;
    CharacterType Type = CharacterType::Customer;
    float MoveSpeed = 3.5f;
    float StoppingDistance = 0.2f;
    float SightRange = 5.0f;
    float InteractRange = 1.5f;
    float ManifactureTime = 1.0f;
    float TransportTime = 0.5f;
    float InteractionCount = 1.0f;
    float InteractionRatio = 0.0f;
    int BookReadCount = 1;
    float BookReadTime = 2.0f;
    int CashPerBook = 1;
    CarryPointsCapacities Capacities;

    CharacterValue GetData(CharacterDataType type) const;
    void Reflect(Reflector& r);
};

}  // namespace tt
