// CPI_BackCarryPoint: the money pouch on the back. Bales sit in a grid
// (MoneyStackOnBack bales share a slot) and are hidden once landed: the coin
// balance is what the player sees. Every bale that joins the pouch adds
// MoneyPerOneBale coins and every bale that leaves it, by any removal path,
// takes them away, so the balance always includes exactly the carried bales.
// A carry point kind placed in character blueprints.
#pragma once
#include "carry/carry_point.h"
#include "carry/slot_grid.h"

namespace tt {

class CPI_BackCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(CPI_BackCarryPoint)
    void Reflect(Reflector& r) override;
    void Awake() override;

    Vec3 GetSlotPosition(int slotIndex, bool worldSpace, int slotIndexOffset);
    Vec3 GetNextSlotPosition(bool worldSpace, int nexItrCount);
    Vec3 GetTargetPosition(bool isWorldPos) override { return GetNextSlotPosition(isWorldPos, 1); }
    Vec3 GetTargetRotation(bool isAdded) override;
    void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) override;

    Vec3 representationObjRotation{0.0f, -90.0f, 0.0f};
    Vec3 verticleRepresentationObjRotation{0.0f};
    Vec3 firstSlotLocalPosition{0.0f};
    Vec3 verticlefirstSlotLocalPosition{0.0f};
    Vec3 slotZOffset{0.0f, 0.0f, -0.2f};
    Vec3 slotYOffset{0.0f, 0.13f, 0.0f};
    Vec3 slotXOffset{0.33f, 0.0f, 0.0f};
    int slotZCapacity = 0;
    int slotXCapacity = 0;

protected:
    void OnCarriedObjectAdded(const CollectableObject& item) override;
    void OnCarriedObjectRemoved(const CollectableObject& item) override;
};

}  // namespace tt
