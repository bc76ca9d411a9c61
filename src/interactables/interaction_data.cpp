#include "interactables/interaction_data.h"

#include "engine/resources.h"

namespace tt {

// The content checker reads a file with its record type only when the path is
// registered, so every station kind's asset is listed here.
TT_REGISTER_ASSET(InteractionData, "Interactions/Shelf");
TT_REGISTER_ASSET(InteractionData, "Interactions/Source");
TT_REGISTER_ASSET(InteractionData, "Interactions/CashRegister");
TT_REGISTER_ASSET(InteractionData, "Interactions/SupplyStation");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingMachine");

}  // namespace tt
