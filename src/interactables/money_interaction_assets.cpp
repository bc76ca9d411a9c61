// The interaction records of the money stations, known to the content checker.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/CollectMoney");

}  // namespace tt
