// Rigidbody: marks an object as a moving body. A body's colliders (on its
// object and below) are what make trigger events happen: a trigger fires only
// when at least one of the two colliders belongs to a Rigidbody. Kinematic
// bodies (characters) are moved by their transform; the others integrate
// velocity and forces at each fixed step. There is no collision response.
// Owned by its GameObject; registered with the physics world while enabled.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };
TT_ENUM_NAMES(ForceMode, {0, "Force"}, {1, "Acceleration"}, {2, "Impulse"}, {3, "VelocityChange"});

class Rigidbody : public Component {
public:
    TT_COMPONENT(Rigidbody)
    // Authored.
    float Mass = 1.0f;
    // Linear damping per second.
    float Drag = 0.0f;
    bool IsKinematic = false;
    bool UseGravity = false;

    const Vec3& velocity() const { return linearVelocity; }
    void SetVelocity(const Vec3& v) { linearVelocity = v; }
    // Applied at the next fixed step; ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body now (kinematic bodies are moved this way or by their transform).
    void MovePosition(const Vec3& worldPosition);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Integrate(float dt, const Vec3& gravity);
    Vec3 linearVelocity{0.0f};
    Vec3 pendingForce{0.0f};         // newtons, scaled by mass and step time
    Vec3 pendingAcceleration{0.0f};  // scaled by step time only
    Vec3 pendingVelocityChange{0.0f};
};

}  // namespace tt
