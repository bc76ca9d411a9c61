// HandCarryPoint: items held in the hands, fanned out by a constant X angle
// per item of the same family; a point that is not the left hand mirrors the
// fan. A carry point kind placed in character blueprints.
#pragma once
#include "carry/carry_point.h"

namespace tt {

class HandCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(HandCarryPoint)
    void Reflect(Reflector& r) override;
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;
    // Local Euler angles of the n-th item of a family (n from 1).
    Vec3 FanRotation(int n) const;
    bool isLeftHand() const { return carryPointType() == CarryPointType::LeftHand; }

    float representationObjXStartRot = 20.0f;
    float representationObjXRotOffset = -20.0f;
    float representationObjYRot = -90.0f;
    float representationObjZRot = -160.0f;
};

}  // namespace tt
