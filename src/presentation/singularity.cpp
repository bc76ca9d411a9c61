/*
 * Pulls marked bodies towards the middle of a trigger sphere. Admit decides on entry which
 * colliders SphereVolume keeps track of, and Stay then pushes each of them once per fixed step.
 */
#include "presentation/singularity.h"

#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "presentation/singularity_pullable.h"

namespace tt {

TT_REGISTER_COMPONENT(Singularity)

void Singularity::Awake() {
    SphereVolume::Awake();
    if (sphere) m_GravityRadius = sphere->Radius;
}

// Entry asks only for a rigidbody. The mark is read in Stay, so a change to Pullable takes effect
// while the body is inside.
bool Singularity::Admit(Collider* other) {
    return other->attachedRigidbody() != nullptr;
}

void Singularity::Stay(Collider* other) {
    Rigidbody* body = other->attachedRigidbody();
    const SingularityPullable* mark = SingularityPullable::Of(other);
    if (!body || !mark || !mark->Pullable || m_GravityRadius <= 0.0f) return;
    const Vec3 toCentre = sphere->WorldShape().center - body->transform()->Position();
    const float distance = glm::length(toCentre);
    // toCentre already has the length distance, so the pull grows with its square: with a radius
    // of 4, the factor is 1 at distance 2 and 4 at distance 4.
    body->AddForce(toCentre * (distance / m_GravityRadius) * body->Mass * GRAVITY_PULL *
                   Time::SmoothDeltaTime());
}

}  // namespace tt
