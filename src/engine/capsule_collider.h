// CapsuleCollider: a capsule of Radius and total Height (cap to cap) along one
// local axis, around Center in its transform's space. The scale along that
// axis scales the height, the larger of the other two scales the radius.
// Characters carry one (with a kinematic Rigidbody). Owned by its GameObject.
#pragma once
#include "engine/collider.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"

namespace tt {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
TT_ENUM_NAMES(CapsuleDirection, {0, "X"}, {1, "Y"}, {2, "Z"});

class CapsuleCollider : public Collider {
public:
    TT_COMPONENT(CapsuleCollider)
    // Authored.
    float Radius = 0.5f;
    float Height = 2.0f;
    CapsuleDirection Direction = CapsuleDirection::Y;

    CollisionShape WorldShape() const override;
    void Reflect(Reflector& r) override;

protected:
    Vec4 Dimensions() const override { return Vec4(Radius, Height, static_cast<float>(Direction), 0.0f); }
};

}  // namespace tt
