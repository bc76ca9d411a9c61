// The interaction records of the ATM, its panel spot and the tip box, known to the content checker.
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

TT_REGISTER_ASSET(InteractionData, "Interactions/ATM");
TT_REGISTER_ASSET(InteractionData, "Interactions/ATMPanel");
TT_REGISTER_ASSET(InteractionData, "Interactions/TipBox");

}  // namespace tt
