// SingularityCore: the centre of a singularity. Any marked object that is
// inside its sphere is switched off (swallowed). Owned by its GameObject,
// next to a SphereCollider; fixed step.
#pragma once
#include "engine/component_factory.h"
#include "presentation/sphere_volume.h"

namespace tt {

class SingularityCore : public SphereVolume {
public:
    TT_COMPONENT(SingularityCore)

protected:
    const char* VolumeName() const override { return "SingularityCore"; }
    // Swallowed at once; anything not marked yet is looked at again each step.
    bool Admit(Collider* other) override { return !Swallow(other); }
    void Stay(Collider* other) override { Swallow(other); }

private:
    // False when it was not swallowed (no mark, or exempt).
    static bool Swallow(Collider* other);
};

}  // namespace tt
