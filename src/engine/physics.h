// Physics: the static query front of the current World's PhysicsWorld (ray
// casts and sphere overlaps) and the RaycastHit record. Callable from any
// phase; a RaycastHit's collider pointer is valid only within the caller's
// current call (keep a Ref<Collider> to hold on to it).
#pragma once
#include <span>

#include "engine/layers.h"
#include "engine/math.h"

namespace tt {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    static int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                             int layerMask = LayerMask::EVERYTHING, bool includeTriggers = false);
};

}  // namespace tt
