// InteractorSight: whether a character faces a given object, the way stations
// that must be looked at decide it (the stairs, a tile without a beacon): a
// ray from her carry controller, raised to SIGHT_HEIGHT, along her facing and
// without length limit, whose first hit is a collider of that very object.
// Stateless; main thread, any game-logic phase (reads the current World's
// physics).
#pragma once
#include "engine/math.h"

namespace tt {

class Collider;
class GameObject;
class IInteractor;

class InteractorSight {
public:
    // Above the floor and below the shelves' tops, so low props do not hide a target.
    static constexpr float SIGHT_HEIGHT = 0.5f;

    // False without an interactor, a carry controller or an area.
    static bool Sees(IInteractor* interactor, const GameObject* area, bool includeTriggers);
    // Whether her line of sight from a body at position, facing forward, meets
    // the collider at all, whatever stands in between (for content checks).
    static bool LineMeets(const Vec3& position, const Vec3& forward, const Collider& collider);
    // Whether the first collider on the object is a trigger: such an area is only
    // seen by a ray that includes triggers.
    static bool HasTriggerCollider(const GameObject* area);
};

}  // namespace tt
