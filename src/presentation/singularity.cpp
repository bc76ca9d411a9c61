#include "presentation/singularity.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "presentation/singularity_pullable.h"

namespace tt {

TT_REGISTER_COMPONENT(Singularity)

void Singularity::Awake() {
    sphere = gameObject()->GetComponent<SphereCollider>();
    if (!sphere) {
        Log::Error("{} has a Singularity but no SphereCollider", gameObject()->name());
        return;
    }
    m_GravityRadius = sphere->Radius;
    sphere->IsTrigger = true;
}

void Singularity::OnTriggerEnter(Collider* other) {
    if (sphere && other->attachedRigidbody()) occupants.Add(other);
}

void Singularity::FixedUpdate() {
    if (!sphere) return;
    occupants.Refresh(sphere);
    if (m_GravityRadius <= 0.0f) return;
    const Vec3 centre = sphere->WorldShape().center;
    for (const Ref<Collider>& c : occupants.Inside()) {
        Rigidbody* body = c->attachedRigidbody();
        const SingularityPullable* mark = SingularityPullable::Of(c.Get());
        if (!body || !mark || !mark->Pullable) continue;
        const Vec3 toCentre = centre - body->transform()->Position();
        const float distance = glm::length(toCentre);
        body->AddForce(toCentre * (distance / m_GravityRadius) * body->Mass * GRAVITY_PULL *
                       Time::SmoothDeltaTime());
    }
}

}  // namespace tt
