/*
 * Gives collider kinds their shared behaviour: a world shape kept until its inputs change,
 * registration with physics and navigation, and a lookup of the body that carries the collider.
 * CurrentShape relies on the derived kind for WorldShape and Dimensions, while FrameOf supplies a
 * world placement to build shapes from. Both caches sit in mutable members, so even const queries
 * can write to the collider.
 */
#include "engine/collider.h"

#include "engine/game_object.h"
#include "engine/nav_system.h"
#include "engine/physics_world.h"
#include "engine/reflector.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

void Collider::Reflect(Reflector& r) {
    r.Field("Center", Center);
    r.Field("IsTrigger", IsTrigger);
}

const CollisionShape& Collider::CurrentShape() const {
    const Transform* t = transform();
    const std::uint32_t changes = t->ChangeCount();
    const Vec4 dimensions = Dimensions();
    // Comparing the values themselves catches a direct write to Center or a size, which needs no
    // setter call.
    if (shapeKept && changes == shapeChanges && Center == shapeCenter && dimensions == shapeDimensions)
        return cachedShape;
    cachedShape = WorldShape();
    cachedBounds = cachedShape.Bounds();
    // Refreshed now, so the next change to it or above it moves the count.
    (void)t->Position();
    shapeChanges = changes;
    shapeCenter = Center;
    shapeDimensions = dimensions;
    shapeKept = true;
    return cachedShape;
}

void Collider::OnEnable() {
    World& w = World::Current();
    w.Physics().Register(this);
    w.Nav().AddCollider(this);
}

void Collider::OnDisable() {
    World& w = World::Current();
    w.Nav().RemoveCollider(this);
    w.Physics().Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const std::uint32_t epoch = World::Current().Physics().BodyEpoch();
    if (bodyEpoch == epoch) return cachedBody;
    // A null result is kept too, so a collider without a body searches its ancestors once per
    // epoch.
    cachedBody = nullptr;
    for (const Transform* t = transform(); t && !cachedBody; t = t->parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
                rb && rb->isActiveAndEnabled() && !rb->IsDestroyPending()) {
                cachedBody = rb;
                break;
            }
    bodyEpoch = epoch;
    return cachedBody;
}

ShapeFrame Collider::FrameOf(const Transform* t) {
    auto placed = [](const Transform* x) {
        glm::mat3 m = glm::mat3_cast(x->LocalRotation());
        // Scaling the columns applies scale before rotation.
        const Vec3& s = x->LocalScale();
        m[0] *= s.x;
        m[1] *= s.y;
        m[2] *= s.z;
        return m;
    };
    glm::mat3 m = placed(t);
    Vec3 origin = t->LocalPosition();
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        glm::mat3 pm = placed(p);
        // With a parent at x = 10, unrotated and scaled by 2, local x = 3 becomes 2 * 3 + 10 = 16.
        origin = pm * origin + p->LocalPosition();
        m = pm * m;
    }
    ShapeFrame f;
    f.axis[0] = m[0];
    f.axis[1] = m[1];
    f.axis[2] = m[2];
    f.origin = origin;
    return f;
}

}  // namespace tt
