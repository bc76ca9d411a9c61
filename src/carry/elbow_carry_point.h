// ElbowCarryPoint: items hung over an elbow, each next one swung to the other
// side of the start angle by a growing step (0, -2, 2, -4, 4... offsets). The
// two elbows share one capacity (CarryController). A carry point kind placed
// in character blueprints.
#pragma once
#include "carry/carry_point.h"

namespace tt {

class ElbowCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(ElbowCarryPoint)
    void Reflect(Reflector& r) override;
    // isAdded false: the rotation the next item will take.
    Vec3 GetTargetRotation(bool isAdded) override;
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;
    bool isLeftElbow() const { return carryPointType() == CarryPointType::LeftElbow; }

    float representationObjXStartRot = -170.0f;
    float representationObjXRotOffset = -20.0f;
    float representationObjYRot = 70.0f;
    float representationObjZRot = -20.0f;
};

}  // namespace tt
