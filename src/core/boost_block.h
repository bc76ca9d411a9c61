// Boost blocks: a multiplier and an addition for one kind of character value,
// optionally ending at a game time. Authored in the configuration (boosts for
// characters of other teams) and in item ranks; held live by character boosters.
#pragma once
#include <vector>

#include "core/character_types.h"
#include "engine/reflector.h"

namespace tt {

struct BoostBlock {
    float Multiply = 1.0f;
    float Addition = 0.0f;
    float EndTime = -1.0f;  // game seconds; -1 never ends

    BoostBlock() = default;
    BoostBlock(float multiply, float addition) : Multiply(multiply), Addition(addition) {}
    void Reflect(Reflector& r) {
        r.Field("Multiply", Multiply);
        r.Field("Addition", Addition);
        r.Field("EndTime", EndTime);
    }
};

struct TypedBoostBlock {
    CharacterDataType DataType = CharacterDataType::MoveSpeed;
    BoostBlock Boost;

    TypedBoostBlock() = default;
    TypedBoostBlock(float multiply, float addition, CharacterDataType type)
        : DataType(type), Boost(multiply, addition) {}
    void Reflect(Reflector& r) {
        r.Field("DataType", DataType);
        r.Field("Boost", Boost);
    }
};

struct BoostBlockList {
    std::vector<TypedBoostBlock> List;
    void Reflect(Reflector& r) { r.Field("List", List); }
};

}  // namespace tt
