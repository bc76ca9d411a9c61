// ShoppingCartCarryPoint: a customer's cart - items laid out in a grid, both
// hands on the handle from the moment it is enabled. It moves no balance:
// coins belong to the money pouch on the player's back alone. A carry point
// kind placed in character blueprints.
#pragma once
#include "carry/carry_point.h"
#include "carry/slot_grid.h"

namespace tt {

class ShoppingCartCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(ShoppingCartCarryPoint)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    Vec3 GetSlotPosition(int slotIndex, bool worldSpace, int slotIndexOffset);
    Vec3 GetNextSlotPosition(bool worldSpace, int nexItrCount) {
        return GetSlotPosition(Count(), worldSpace, nexItrCount - 1);
    }
    // Count includes the item being added, so the first item takes slot 1.
    Vec3 GetTargetPosition(bool isWorldPos) override { return GetSlotPosition(Count(), isWorldPos, 0); }
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;

    Vec3 representationObjRotation{0.0f, -90.0f, 0.0f};
    Vec3 firstSlotLocalPosition{0.0f};
    Vec3 slotZOffset{0.0f, 0.0f, -0.2f};
    Vec3 slotYOffset{0.0f, 0.1f, 0.0f};
    Vec3 slotXOffset{0.2f, 0.0f, 0.0f};
    int slotZCapacity = 0;
    int slotXCapacity = 0;
};

}  // namespace tt
