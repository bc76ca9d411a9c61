// ParticlesController: paints where the particles of its ParticleSystem (on
// its object) land. It switches the system's collisions on; each particle
// that hits a collider with a Paintable (on it or a parent) paints one spot
// there, its radius drawn uniformly from [minRadius, maxRadius]. Spots are
// queued from the particle system's Update. Lives beside the system.
#pragma once
#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

class Collider;

class ParticlesController : public Component {
public:
    TT_COMPONENT(ParticlesController)

    Color paintColor{1.0f, 0.0f, 0.0f, 1.0f};
    float minRadius = 0.05f;
    float maxRadius = 0.2f;
    float strength = 1.0f;
    float hardness = 1.0f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;

    // One particle hit collider at point (the system calls this through its Collided event).
    void OnParticleCollision(const Vec3& point, Collider* collider);
};

}  // namespace tt
