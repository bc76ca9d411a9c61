#include "interactables/interaction_data.h"

#include "engine/resources.h"

namespace tt {

// Every station's tuning record lives in Interactions/, so the content checker
// reads each file there as InteractionData; a station with its own record type
// registers its exact path (the makeup desk's ReadingTableData), which wins.
TT_REGISTER_ASSET_FOLDER(InteractionData, "Interactions/");

}  // namespace tt
