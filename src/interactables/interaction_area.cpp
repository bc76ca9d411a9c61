/*
 * Registers InteractionArea as a component so blueprints can place it.
 */
#include "interactables/interaction_area.h"

namespace tt {

TT_REGISTER_COMPONENT(InteractionArea)

}  // namespace tt
