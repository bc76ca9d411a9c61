// Singularity: a sphere that pulls the marked bodies inside it towards its
// centre, harder the farther out they are, each fixed step while they stay.
// The pull radius is shared by every singularity (the last one to wake sets
// it), which is how the effect was tuned. Owned by its GameObject, next to a
// SphereCollider; fixed step.
#pragma once
#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "presentation/sphere_volume.h"

namespace tt {

class Singularity : public SphereVolume {
public:
    TT_COMPONENT(Singularity)
    float GRAVITY_PULL = 100.0f;
    static inline float m_GravityRadius = 1.0f;

    void Reflect(Reflector& r) override { r.Field("GravityPull", GRAVITY_PULL); }
    void Awake() override;

protected:
    const char* VolumeName() const override { return "Singularity"; }
    bool Admit(Collider* other) override;
    void Stay(Collider* other) override;
};

}  // namespace tt
