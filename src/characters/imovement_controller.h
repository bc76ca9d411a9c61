// IMovementController: turns the character controller's movement orders into
// motion (walking to a point over the navigation grid, or steering by a
// joystick direction). A component beside the character controller, which
// alone calls it, from fixed steps or Update.
#pragma once
#include "engine/function.h"
#include "engine/math.h"

namespace tt {

class ICharacterController;

class IMovementController {
public:
    virtual ~IMovementController() = default;
    // The callback fires once: when the character stops (arrived or not) or, if it had
    // arrived, at the next order that brings no callback of its own.
    virtual void Move(const Vec3& destination, ICharacterController* characterController,
                      Action callback) = 0;
    virtual void MoveWithDirection(const Vec2& direction, ICharacterController* characterController) = 0;
    virtual void Stop() = 0;
    virtual void SetSpeed(float metresPerSecond) = 0;
    virtual void SetMovementSetting(float stoppingDistance) = 0;
    virtual float GetSpeed() = 0;
    virtual bool IsCharacterWalking() = 0;
};

}  // namespace tt
