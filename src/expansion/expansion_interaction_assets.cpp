// The station tuning records of expansion spots and the floor staff stations, registered so the content
// checker reads them as InteractionData.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/ExpansionTile");
TT_REGISTER_ASSET(InteractionData, "Interactions/StaffStation");

}  // namespace tt
