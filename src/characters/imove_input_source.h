// IMoveInputSource: something other than the on-screen stick that can steer
// the player - the autopilot. The player's brain asks it for a direction on
// every physics tick in which the stick is untouched, so whatever it returns
// is walked exactly as a finger on the stick would be. Implemented by
// components on the player; called from FixedUpdate (the brain's Do).
#pragma once
#include "engine/math.h"

namespace tt {

class IMoveInputSource {
public:
    virtual ~IMoveInputSource() = default;
    // Same meaning as Joystick::Direction(): x right, y forward (world +Z); zero stands still.
    virtual Vec2 MoveInput() = 0;
};

}  // namespace tt
