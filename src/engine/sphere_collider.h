// SphereCollider: a sphere of Radius around Center in its transform's space;
// the largest axis of the lossy scale scales the radius. Owned by its
// GameObject like any component.
#pragma once
#include "engine/collider.h"
#include "engine/component_factory.h"

namespace tt {

class SphereCollider : public Collider {
public:
    TT_COMPONENT(SphereCollider)
    // Authored.
    float Radius = 0.5f;

    CollisionShape WorldShape() const override;
    void Reflect(Reflector& r) override;

protected:
    Vec4 Dimensions() const override { return Vec4(Radius, 0.0f, 0.0f, 0.0f); }
};

}  // namespace tt
