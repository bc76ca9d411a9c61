/*
 * Draws once per item rather than once per basket, so one customer's total can mix doubled and
 * plain costs.
 */
#include "interactables/register_payment.h"

#include "carry/collectable_object_data.h"
#include "engine/random.h"

namespace tt {

int RegisterPayment::Total(std::span<const CollectableObject> carried, float interactionRatio) {
    int total = 0;
    for (const CollectableObject& item : carried) {
        const CollectableObjectData* data = item.GetCollectableObjectData();
        if (!data) continue;
        total += Doubled(data->Cost, interactionRatio);
    }
    return total;
}

int RegisterPayment::Doubled(int cashCount, float interactionRatio) {
    // The comparison is strict, so a ratio of 0 never doubles.
    return Random::Value() < interactionRatio ? cashCount * 2 : cashCount;
}

}  // namespace tt
