// The tuning records of the vending machines and their upgrade spot,
// registered so the content checker reads them as InteractionData.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/VendingMachine");
TT_REGISTER_ASSET(InteractionData, "Interactions/VendingAutoMachine");
TT_REGISTER_ASSET(InteractionData, "Interactions/VendingUpgrade");

}  // namespace tt
