// FixedJoystick: the gameplay panel's stick. It adds nothing to Joystick; the
// separate type names the variant content places, as JoystickType does.
// Lives inside the gameplay panel for the whole run.
#pragma once
#include "ui/joystick.h"

namespace tt {

class FixedJoystick final : public Joystick {
public:
    TT_COMPONENT(FixedJoystick)
};

}  // namespace tt
