/*
 * Keeps timed and lasting modifiers per value type and combines them when a value is read; expired
 * ones are removed during that read.
 */
#include "frenzy/character_booster.h"

#include "engine/time.h"

namespace tt {

TT_REGISTER_COMPONENT(CharacterBooster)

float CharacterBooster::ApplyBoost(CharacterDataType type, float value) {
    auto it = BoostDictionary.find(type);
    if (it == BoostDictionary.end()) return value;
    const float now = Time::TimeSinceStart();
    // An EndTime of -1 or lower means no end. A block ending exactly now still counts.
    auto expired = [now](const BoostBlock& b) { return b.EndTime > -1.0f && b.EndTime < now; };
    float sum = 0.0f;
    float product = 1.0f;
    for (const BoostBlock& b : it->second) {
        if (expired(b)) continue;
        sum += b.Addition;
        product *= b.Multiply;
    }
    std::erase_if(it->second, expired);
    return sum + product * value;
}

void CharacterBooster::Boost(CharacterDataType type, const BoostBlock& block) {
    BoostDictionary[type].push_back(block);
}

}  // namespace tt
