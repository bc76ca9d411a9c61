// Collider: the base of the box, sphere and capsule colliders. A collider is
// a shape in its transform's space (position, rotation and lossy scale apply)
// that the physics world tests for trigger overlaps and ray casts, and that
// the navigation grid treats as an obstacle when it is solid and static. It
// registers with both while it is active and enabled. Owned by its
// GameObject; queries may be called from any phase.
#pragma once
#include <cstdint>

#include "engine/collision_shape.h"
#include "engine/component.h"
#include "engine/math.h"

namespace tt {

class Rigidbody;
class Transform;

class Collider : public Component {
public:
    // Authored.
    Vec3 Center{0.0f, 0.0f, 0.0f};
    bool IsTrigger = false;

    // The shape in world space, computed now from the transform.
    virtual CollisionShape WorldShape() const = 0;
    // The same shape, kept from the last call while neither the placement
    // (Transform::ChangeCount) nor Center and the kind's own sizes changed:
    // a static collider is worked out once and again only when it moves.
    const CollisionShape& CurrentShape() const;
    Aabb bounds() const { return WorldShape().Bounds(); }
    Vec3 ClosestPoint(const Vec3& worldPoint) const { return WorldShape().ClosestPoint(worldPoint); }
    // The enabled Rigidbody on this object or the nearest ancestor that has one; null for static colliders.
    Rigidbody* attachedRigidbody() const;

    void Reflect(Reflector& r) override;
    void OnEnable() final;
    void OnDisable() final;

    // Where a transform sits in the world, composed up its parents (cheaper than full matrices).
    static ShapeFrame FrameOf(const Transform* t);

protected:
    ShapeFrame Frame() const { return FrameOf(transform()); }
    // The kind's own sizes, packed (box: Size; sphere: Radius; capsule: Radius, Height, Direction).
    virtual Vec4 Dimensions() const = 0;

private:
    friend class PhysicsWorld;
    // The shape and what it was worked out from; the physics world reads
    // them each fixed step through CurrentShape.
    mutable CollisionShape cachedShape;
    mutable Aabb cachedBounds;
    mutable Vec3 shapeCenter{0.0f};
    mutable Vec4 shapeDimensions{0.0f};
    mutable std::uint32_t shapeChanges = 0;
    mutable bool shapeKept = false;
    mutable Rigidbody* cachedBody = nullptr;
    mutable std::uint32_t bodyEpoch = 0;
    bool registered = false;
};

}  // namespace tt
