// SupplyCarryPoint: a straight stack of supplies held in front with both arms
// raised. For the player, every supply item (id 0) that joins the stack adds
// one Supply and every one that actually leaves it takes one away, so the
// balance matches the stack. A carry point kind placed in character blueprints.
#pragma once
#include "carry/carry_point.h"

namespace tt {

class SupplyCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(SupplyCarryPoint)
    void Reflect(Reflector& r) override;
    void OnEnable() override;

    Vec3 GetSlotPosition(int slotIndex, bool worldSpace);
    Vec3 GetNextSlotPosition(bool worldSpace) { return GetSlotPosition(Count(), worldSpace); }
    Vec3 GetTargetPosition(bool isWorldPos) override { return GetSlotPosition(Count() - 1, isWorldPos); }
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;

    Vec3 representationObjRotation{0.0f, -90.0f, 0.0f};
    Vec3 firstSlotLocalPosition{0.0f};
    Vec3 slotOffset{0.0f, 0.1f, 0.0f};

protected:
    void AddRepresentationalObject(PoolType poolType, GameObject* go) override;
    bool RemoveRepresentationalObject(PoolType poolType, GameObject* go) override;
    void OnCarriedObjectAdded(const CollectableObject& item) override;
    void OnCarriedObjectRemoved(const CollectableObject& item) override;
};

}  // namespace tt
