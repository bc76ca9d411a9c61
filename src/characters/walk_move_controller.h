// WalkMoveController: walks a character over the navigation grid through its
// PathFollower (Move), or steers it straight by a joystick direction at its
// speed each fixed step, kept on walkable ground and inside the floor's
// rectangle - the street before the door is for customers (MoveWithDirection). Keeps
// one pending arrival callback. Component beside the character controller;
// orders come from brains in fixed steps.
#pragma once
#include "characters/base_movement_controller.h"
#include "engine/component_factory.h"

namespace tt {

class WalkMoveController : public BaseMovementController {
public:
    TT_COMPONENT(WalkMoveController)

    void Move(const Vec3& destination, ICharacterController* characterController, Action callback) override;
    void MoveWithDirection(const Vec2& direction, ICharacterController* characterController) override;
    // p held inside the current floor's rectangle (unchanged without one).
    static Vec3 KeptOnFloor(const Vec3& p);
    // Always fires the pending callback, arrived or not.
    void Stop() override;

    // Within the character's stopping distance of the last destination (3D).
    bool CheckDestinationReached();
    const Vec3& destination() const { return target; }
    bool HasPendingCallback() const { return static_cast<bool>(pending); }

private:
    void FirePending();

    Ref<ICharacterController> cc;
    Action pending;
    Vec3 target{0.0f};
};

}  // namespace tt
