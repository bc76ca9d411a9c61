/*
 * Lays carried items out in the cart as a centred grid of columns, rows and layers. The grid size
 * comes from the game configuration in Awake and the spacing from the reflected fields; SlotGrid
 * turns both into a position for a slot index.
 */
#include "carry/shopping_cart_carry_point.h"

#include "characters/carrier_animation_controller.h"
#include "core/configuration_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(ShoppingCartCarryPoint);

void ShoppingCartCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("RepresentationObjRotation", representationObjRotation);
    r.Field("FirstSlotLocalPosition", firstSlotLocalPosition);
    r.Field("SlotZOffset", slotZOffset);
    r.Field("SlotYOffset", slotYOffset);
    r.Field("SlotXOffset", slotXOffset);
}

void ShoppingCartCarryPoint::Awake() {
    CarryPoint::Awake();
    const GameConfigurations& cfg = ConfigurationService::Configurations();
    // The capacities are not reflected, so until Awake has run they are 0 and the grid is a single
    // row.
    slotZCapacity = cfg.CollectProductZSlotCapacity;
    slotXCapacity = cfg.CollectProductXSlotCapacity;
}

void ShoppingCartCarryPoint::OnEnable() {
    CarryPoint::OnEnable();
    if (CarrierAnimationController* a = animationController())
        a->ChangeArmsState(CarryPointType::Hands, true);
}

Vec3 ShoppingCartCarryPoint::GetSlotPosition(int slotIndex, bool worldSpace, int slotIndexOffset) {
    SlotGrid grid;
    grid.xCapacity = slotXCapacity;
    grid.zCapacity = slotZCapacity;
    grid.firstSlot = firstSlotLocalPosition;
    grid.xStep = slotXOffset;
    grid.yStep = slotYOffset;
    grid.zStep = slotZOffset;
    // With 3 columns and 2 rows, index 7 gives layer 1, row 0 and column 0, the middle of the
    // second layer.
    const Vec3 local = grid.SlotPosition(slotIndex + slotIndexOffset);
    return worldSpace ? transform()->TransformPoint(local) : local;
}

void ShoppingCartCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    // The base goes first, so the cart's own rotation is the one that stays.
    CarryPoint::AdjustCarriedObject(item, pos);
    if (GameObject* go = item.ActiveGameObject.Get())
        go->transform()->SetLocalEulerAngles(representationObjRotation);
}

}  // namespace tt
