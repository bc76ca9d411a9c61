// Singularity: a sphere that pulls the marked bodies inside it towards its
// centre, harder the farther out they are, each fixed step while they stay.
// Its sphere becomes a trigger. The pull radius is shared by every
// singularity (the last one created sets it), which is how the effect was
// tuned. Owned by its GameObject, next to a SphereCollider; fixed step.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/trigger_occupants.h"

namespace tt {

class SphereCollider;

class Singularity : public Component {
public:
    TT_COMPONENT(Singularity)
    float GRAVITY_PULL = 100.0f;
    static inline float m_GravityRadius = 1.0f;

    void Reflect(Reflector& r) override { r.Field("GravityPull", GRAVITY_PULL); }
    void Awake() override;
    void OnDisable() override { occupants.Clear(); }
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override { occupants.Remove(other); }

private:
    SphereCollider* sphere = nullptr;
    TriggerOccupants occupants;
};

}  // namespace tt
