// CharacterBooster: the live boosts of one character, per kind of value, each
// a multiplier and an addition that may end at a game time. The character
// controller passes every float value it reads through ApplyBoost and clears
// the boosts when the character is disabled. Component on the character;
// call from any phase (main thread).
#pragma once
#include <map>
#include <vector>

#include "core/boost_block.h"
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class CharacterBooster : public Component {
public:
    TT_COMPONENT(CharacterBooster)

    // Every live block of the kind at once: sum of additions + product of multipliers x value.
    // Blocks found expired are dropped.
    virtual float ApplyBoost(CharacterDataType type, float value);
    void Boost(CharacterDataType type, const BoostBlock& block);
    void ResetAllBoosts() { BoostDictionary.clear(); }

    std::map<CharacterDataType, std::vector<BoostBlock>> BoostDictionary;
};

}  // namespace tt
