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

Collider::WorldFrame Collider::Frame() const {
    Mat4 m = transform()->LocalToWorldMatrix();
    return {{Vec3(m[0]), Vec3(m[1]), Vec3(m[2])}, Vec3(m[3])};
}

}  // namespace tt
