// The tuning records of the goods stations, registered so the content
// checker reads them as InteractionData.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/ShirtShelf");
TT_REGISTER_ASSET(InteractionData, "Interactions/TrousersShelf");
TT_REGISTER_ASSET(InteractionData, "Interactions/ShirtRack");
TT_REGISTER_ASSET(InteractionData, "Interactions/TicketTable");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingRawTray");
TT_REGISTER_ASSET(InteractionData, "Interactions/SewingProductTray");
TT_REGISTER_ASSET(InteractionData, "Interactions/MakeupDeskCash");
TT_REGISTER_ASSET(InteractionData, "Interactions/MakeupKitTray");

}  // namespace tt
