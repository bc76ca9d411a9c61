// BackCarryPoint: a straight stack on the back (slot i at first + offset * i),
// with an optional backpack shown while anything is carried. A carry point
// kind placed in character blueprints; driven by the CarryController.
#pragma once
#include "carry/carry_point.h"

namespace tt {

class BackCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(BackCarryPoint)
    void Reflect(Reflector& r) override;
    void OnEnable() override;

    Vec3 GetSlotPosition(int slotIndex, bool worldSpace);
    Vec3 GetNextSlotPosition(bool worldSpace) { return GetSlotPosition(Count(), worldSpace); }
    Vec3 GetTargetPosition(bool isWorldPos) override { return GetSlotPosition(Count() - 1, isWorldPos); }
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;

    Ref<GameObject> backpack;
    Vec3 representationObjRotation{0.0f, -90.0f, 0.0f};
    Vec3 firstSlotLocalPosition{0.0f};
    Vec3 slotOffset{0.0f, 0.15f, 0.0f};

protected:
    void AddRepresentationalObject(PoolType poolType, GameObject* go) override;
    bool RemoveRepresentationalObject(PoolType poolType, GameObject* go) override;

private:
    static Routine BackpackCheck(Ref<BackCarryPoint> self);
};

}  // namespace tt
