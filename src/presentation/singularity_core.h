// SingularityCore: the centre of a singularity. Any marked object that is
// inside its sphere is switched off (swallowed). Its sphere becomes a
// trigger. Owned by its GameObject, next to a SphereCollider; fixed step.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/trigger_occupants.h"

namespace tt {

class SphereCollider;

class SingularityCore : public Component {
public:
    TT_COMPONENT(SingularityCore)

    void Awake() override;
    void OnDisable() override { occupants.Clear(); }
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override { occupants.Remove(other); }

private:
    // False when it was not swallowed (no mark, or exempt).
    static bool Swallow(Collider* other);
    SphereCollider* sphere = nullptr;
    TriggerOccupants occupants;
};

}  // namespace tt
