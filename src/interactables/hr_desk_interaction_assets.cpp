// The interaction records of the two HR desks (the shop's hire desk and the
// atelier's staff-upgrade desk), known to the content checker.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/HireDesk");
TT_REGISTER_ASSET(InteractionData, "Interactions/UpgradeDesk");

}  // namespace tt
