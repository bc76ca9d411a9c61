/*
 * Applies the boosts earned by rank first and passes the result to the base class, so live boosts
 * also scale the rank additions. With 10, a rank boost of +2 and x1.5 gives 17, and a live +1 and
 * x2 then gives 35.
 */
#include "frenzy/ranked_character_booster.h"

#include "characters/icharacter_controller.h"

namespace tt {

TT_REGISTER_COMPONENT(RankedCharacterBooster)

ICharacterController* RankedCharacterBooster::CharacterController() {
    if (!characterController) characterController = GetComponent<ICharacterController>();
    return characterController.Get();
}

float RankedCharacterBooster::ApplyBoost(CharacterDataType type, float value) {
    float sum = 0.0f;
    float product = 1.0f;
    if (hasItemData) {
        // Rank 1 earns nothing, rank 3 uses the first two lists, and higher ranks stop at the last
        // list.
        const int steps = std::min(itemData.Rank - 1, static_cast<int>(itemData.RankBoosts.size()));
        for (int i = 0; i < steps; ++i)
            for (const TypedBoostBlock& b : itemData.RankBoosts[static_cast<std::size_t>(i)].List) {
                if (b.DataType != type) continue;
                sum += b.Boost.Addition;
                product *= b.Boost.Multiply;
            }
    }
    return CharacterBooster::ApplyBoost(type, sum + product * value);
}

void RankedCharacterBooster::Reflect(Reflector& r) {
    r.Field("HasItemData", hasItemData);
    r.Field("ItemData", itemData);
}

}  // namespace tt
