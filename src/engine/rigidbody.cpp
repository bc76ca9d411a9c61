/*
 * Collects forces between fixed steps and turns them into motion in Integrate. AddForce sorts each
 * push into one of three sums according to how mass and step time apply, and Integrate folds them
 * into the velocity, damps it, clears the sums and moves the transform. Enabling and disabling
 * also inform the physics world and the navigation system.
 */
#include "engine/rigidbody.h"

#include "engine/nav_system.h"
#include "engine/physics_world.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(Rigidbody)

void Rigidbody::Reflect(Reflector& r) {
    r.Field("Mass", Mass);
    r.Field("Drag", Drag);
    r.Field("IsKinematic", IsKinematic);
    r.Field("UseGravity", UseGravity);
}

void Rigidbody::OnEnable() {
    World& w = World::Current();
    w.Physics().Register(this);
    w.Nav().BodyChanged(this);
}

void Rigidbody::OnDisable() {
    World& w = World::Current();
    w.Physics().Unregister(this);
    w.Nav().BodyChanged(this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (IsKinematic) return;
    // A mass of zero or less counts as 1, which avoids dividing by zero.
    float invMass = Mass > 0.0f ? 1.0f / Mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            // Step time plays no part here: an impulse of 10 on mass 2 adds 5 to the velocity,
            // while a force of 10 over a 0.02 step adds 0.1.
            pendingVelocityChange += force * invMass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::MovePosition(const Vec3& worldPosition) {
    transform()->SetPosition(worldPosition);
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    if (IsKinematic) {
        // Discards pushes queued before the body became kinematic, so they can't act once it is
        // dynamic again.
        pendingForce = pendingAcceleration = pendingVelocityChange = Vec3(0.0f);
        return;
    }
    float invMass = Mass > 0.0f ? 1.0f / Mass : 1.0f;
    Vec3 accel = pendingForce * invMass + pendingAcceleration + (UseGravity ? gravity : Vec3(0.0f));
    linearVelocity += accel * dt + pendingVelocityChange;
    // Dividing keeps the factor between 0 and 1 for a positive step, so strong drag can't reverse
    // the motion: drag 2 over 0.5 halves the velocity.
    if (Drag > 0.0f) linearVelocity *= 1.0f / (1.0f + Drag * dt);
    pendingForce = pendingAcceleration = pendingVelocityChange = Vec3(0.0f);
    if (glm::dot(linearVelocity, linearVelocity) > 0.0f) transform()->Translate(linearVelocity * dt);
}

}  // namespace tt
