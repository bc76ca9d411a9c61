// BoxCollider: a box of Size around Center in its transform's space. Used for
// station trigger areas, floors and solid furniture (navigation obstacles).
// Owned by its GameObject like any component.
#pragma once
#include "engine/collider.h"
#include "engine/component_factory.h"

namespace tt {

class BoxCollider : public Collider {
public:
    TT_COMPONENT(BoxCollider)
    // Authored: full edge lengths before the transform's scale.
    Vec3 Size{1.0f, 1.0f, 1.0f};

    CollisionShape WorldShape() const override;
    void Reflect(Reflector& r) override;

protected:
    Vec4 Dimensions() const override { return Vec4(Size, 0.0f); }
};

}  // namespace tt
