// The tuning records of the upper floors' stations (roll racks, the trays of
// their sewing lines, the shoe shelf), registered so the content checker
// reads them as InteractionData.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/RollRackRed");
TT_REGISTER_ASSET(InteractionData, "Interactions/RollRackBlue");
TT_REGISTER_ASSET(InteractionData, "Interactions/RollRackGreen");
TT_REGISTER_ASSET(InteractionData, "Interactions/RollRackYellow");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingRawTrayBlue");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingRawTrayGreen");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingRawTrayYellow");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingShirtTray");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingShoeTray");
TT_REGISTER_ASSET(InteractionData, "Interactions/ShoeShelf");

}  // namespace tt
