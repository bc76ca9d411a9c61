/*
 * Lays carried objects along a straight line and links the pile to the carrier's arm pose and to
 * the player's Supply currency. The pose follows the attaching and detaching of scene objects,
 * while the currency follows the separate hooks for item records.
 */
#include "carry/supply_carry_point.h"

#include "carry/collectable_object_service.h"
#include "carry/straight_stack.h"
#include "characters/carrier_animation_controller.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(SupplyCarryPoint);

void SupplyCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("RepresentationObjRotation", representationObjRotation);
    r.Field("FirstSlotLocalPosition", firstSlotLocalPosition);
    r.Field("SlotOffset", slotOffset);
}

void SupplyCarryPoint::OnEnable() {
    CarryPoint::OnEnable();
    // Enabling starts with the Hands state off; the first attached object switches it on in
    // AddRepresentationalObject.
    if (CarrierAnimationController* a = animationController())
        a->ChangeArmsState(CarryPointType::Hands, false);
}

// With the default offset of 0.1 upwards, slot 3 lies 0.3 above the first slot. GetTargetPosition
// passes Count() - 1, so a fourth item lands there.
Vec3 SupplyCarryPoint::GetSlotPosition(int slotIndex, bool worldSpace) {
    const Vec3 local = StraightStack{firstSlotLocalPosition, slotOffset}.SlotPosition(slotIndex);
    return worldSpace ? transform()->TransformPoint(local) : local;
}

void SupplyCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    CarryPoint::AdjustCarriedObject(item, pos);
    // Set after the base adjustment so that this rotation is the final one; an item without a live
    // object is skipped.
    if (GameObject* go = item.ActiveGameObject.Get())
        go->transform()->SetLocalEulerAngles(representationObjRotation);
}

void SupplyCarryPoint::AddRepresentationalObject(PoolType poolType, GameObject* go) {
    CarryPoint::AddRepresentationalObject(poolType, go);
    if (CarrierAnimationController* a = animationController())
        a->ChangeArmsState(CarryPointType::Hands, true);
}

bool SupplyCarryPoint::RemoveRepresentationalObject(PoolType poolType, GameObject* go) {
    const bool removed = CarryPoint::RemoveRepresentationalObject(poolType, go);
    // Requested after the base removal, whether or not it succeeded.
    StartArmsCheck();
    return removed;
}

void SupplyCarryPoint::OnCarriedObjectAdded(const CollectableObject& item) {
    // This condition must stay identical to the one in OnCarriedObjectRemoved, or the balance
    // drifts from the stack.
    if (item.CollectableObjectId == CollectableObjectService::SUPPLY_ID && IsPlayer())
        ExchangeService::DoExchange(CurrencyType::Supply, 1, ExchangeMethod::UnChecked);
}

void SupplyCarryPoint::OnCarriedObjectRemoved(const CollectableObject& item) {
    if (item.CollectableObjectId == CollectableObjectService::SUPPLY_ID && IsPlayer())
        ExchangeService::DoExchange(CurrencyType::Supply, -1, ExchangeMethod::UnChecked);
}

}  // namespace tt
