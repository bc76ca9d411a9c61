// RegisterPayment: what a customer pays at a cash register, in money bales:
// each carried item's catalogue cost, doubled when a fresh draw in [0, 1]
// falls below the customer's InteractionRatio. Static and allocation-free;
// main thread (it draws from the shared Random), any phase.
#pragma once
#include <span>

#include "carry/collectable_object.h"

namespace tt {

class RegisterPayment {
public:
    // Items missing from the catalogue pay nothing.
    static int Total(std::span<const CollectableObject> carried, float interactionRatio);
    // cashCount, doubled on one draw below interactionRatio (tips, reading tables).
    static int Doubled(int cashCount, float interactionRatio);
};

}  // namespace tt
