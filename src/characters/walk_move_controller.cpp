#include "characters/walk_move_controller.h"

#include <algorithm>
#include <cmath>

#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "characters/icharacter_controller.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(WalkMoveController)

Vec3 WalkMoveController::KeptOnFloor(const Vec3& p) {
    const CameraBounds* floor =
        CameraManager::IsAvailable() ? CameraManager::Instance()->FloorBounds() : nullptr;
    if (!floor) return p;
    const Vec2 lo = floor->Min(), hi = floor->Max();
    return {std::clamp(p.x, lo.x, hi.x), p.y, std::clamp(p.z, lo.y, hi.y)};
}

bool WalkMoveController::CheckDestinationReached() {
    ICharacterController* c = cc.Get();
    if (!c) return false;
    const float stop = c->GetCharacterValue<float>(CharacterDataType::StoppingDistance);
    // The comparison is strict, so a stopping distance of 0 never counts as reached, even on the
    // spot.
    return math::SqrDistance(target, transform()->Position()) < stop * stop;
}

void WalkMoveController::FirePending() {
    if (!pending) return;
    // The callback may give the next order (and a new callback) at once.
    Action callback = std::move(pending);
    pending = nullptr;
    callback();
}

void WalkMoveController::Move(const Vec3& destination, ICharacterController* characterController,
                              Action callback) {
    // A new callback replaces a pending one, which then never fires. Without a new one, arrival is
    // tested against the previous target, so this must come before target is overwritten.
    if (callback)
        pending = std::move(callback);
    else if (pending && CheckDestinationReached())
        FirePending();
    cc = characterController;
    target = destination;

    // A zero MoveSpeed or a null controller also ends in Stop, so the callback fires without an
    // arrival.
    if (!CheckDestinationReached() && characterController &&
        characterController->GetCharacterValue<float>(CharacterDataType::MoveSpeed) != 0.0f) {
        CheckChildRotation(characterController);
        ChangeAnimation(AnimationType::Walk);
        if (PathFollower* f = Follower(); f && f->enabled()) {
            f->SetStopped(false);
            f->SetDestination(destination);
        }
        return;
    }
    Stop();
}

void WalkMoveController::Stop() {
    CheckChildRotation(cc.Get());
    if (PathFollower* f = Follower(); f && f->enabled()) f->SetStopped(true);
    if (canIdle()) ChangeAnimation(AnimationType::Idle);
    FirePending();
}

void WalkMoveController::MoveWithDirection(const Vec2& direction, ICharacterController* characterController) {
    const float lengthSquared = glm::dot(direction, direction);
    if (!(lengthSquared >= 1e-10f) || !std::isfinite(lengthSquared)) {
        cc = characterController;
        Stop();
        return;
    }
    CheckChildRotation(characterController);
    cc = characterController;
    ChangeAnimation(AnimationType::Walk);
    PathFollower* f = Follower();
    if (f) {
        f->SetStopped(false);
        // Steering owns the character now: an old destination must not pull it back.
        if (f->hasDestination()) f->ClearDestination();
    }

    const Vec2 dir = direction / std::sqrt(lengthSquared);
    Transform* t = transform();
    const Vec3 stepped = t->Position() + Vec3(dir.x, 0.0f, dir.y) * (Time::FixedDeltaTime() * GetSpeed());
    // Without any walkable grid the stepped point stands. The street before
    // the door is walkable for customers; steered, she keeps to the floor's
    // rectangle (walls included: she may stand on the door's threshold).
    Vec3 next = World::Current().Nav().NearestWalkablePoint(KeptOnFloor(stepped));
    // Off the floor already (placed there): she may walk back in.
    if (KeptOnFloor(next) != next && KeptOnFloor(t->Position()) == t->Position()) next = t->Position();
    t->SetPosition(next);
    t->SetRotation(math::AngleAxis(std::atan2(dir.x, dir.y) * math::RAD2DEG, math::Up()));
}

}  // namespace tt
