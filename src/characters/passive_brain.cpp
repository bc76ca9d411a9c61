#include "characters/passive_brain.h"

namespace tt {

TT_REGISTER_COMPONENT(PassiveBrain)

}  // namespace tt
