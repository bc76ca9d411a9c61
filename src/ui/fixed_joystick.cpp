#include "ui/fixed_joystick.h"

namespace tt {

TT_REGISTER_COMPONENT(FixedJoystick)

}  // namespace tt
