/*
 * Places bales in a grid, hides them on landing and keeps the coin balance in step with the
 * records. A target position goes from the bale count to a slot number, then through SlotGrid to a
 * local point and, on request, to world space. The balance follows the add and remove hooks rather
 * than the landing, so it does not depend on a flight finishing.
 */
#include "carry/cpi_back_carry_point.h"

#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CPI_BackCarryPoint);

void CPI_BackCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("RepresentationObjRotation", representationObjRotation);
    r.Field("VerticleRepresentationObjRotation", verticleRepresentationObjRotation);
    r.Field("FirstSlotLocalPosition", firstSlotLocalPosition);
    r.Field("VerticlefirstSlotLocalPosition", verticlefirstSlotLocalPosition);
    r.Field("SlotZOffset", slotZOffset);
    r.Field("SlotYOffset", slotYOffset);
    r.Field("SlotXOffset", slotXOffset);
}

void CPI_BackCarryPoint::Awake() {
    CarryPoint::Awake();
    const GameConfigurations& cfg = ConfigurationService::Configurations();
    // Grid capacities are read once here, while the layout direction and the stack size are read
    // afresh on each call.
    slotZCapacity = cfg.CollectMoneyZSlotCapacity;
    slotXCapacity = cfg.CollectMoneyXSlotCapacity;
}

Vec3 CPI_BackCarryPoint::GetSlotPosition(int slotIndex, bool worldSpace, int slotIndexOffset) {
    const bool horizontal = ConfigurationService::Configurations().IsMoneyHorizontal;
    SlotGrid grid;
    grid.xCapacity = slotXCapacity;
    grid.zCapacity = slotZCapacity;
    grid.yStep = slotYOffset;
    grid.firstSlot = horizontal ? firstSlotLocalPosition : verticlefirstSlotLocalPosition;
    // The upright layout spaces slots three times as far along z and half as far along x: the
    // default steps of -0.2 and 0.33 become -0.6 and 0.165.
    grid.zStep = horizontal ? slotZOffset : slotZOffset * 3.0f;
    grid.xStep = horizontal ? slotXOffset : slotXOffset * 0.5f;
    const Vec3 local = grid.SlotPosition(slotIndex + slotIndexOffset);
    return worldSpace ? transform()->TransformPoint(local) : local;
}

Vec3 CPI_BackCarryPoint::GetNextSlotPosition(bool worldSpace, int nexItrCount) {
    const int perSlot = ConfigurationService::Configurations().MoneyStackOnBack;
    // Guards the divisions below; with no valid stack size the first slot is used.
    if (perSlot <= 0) return GetSlotPosition(0, worldSpace, 0);
    // With 4 bales to a slot and 9 carried, 9 / 4 gives slot 2; a nexItrCount of 6 adds 5 / 4 = 1,
    // giving slot 3.
    return GetSlotPosition(Count() / perSlot, worldSpace, (nexItrCount - 1) / perSlot);
}

Vec3 CPI_BackCarryPoint::GetTargetRotation(bool) {
    return ConfigurationService::Configurations().IsMoneyHorizontal ? Vec3(0.0f, -90.0f, 0.0f) : Vec3(0.0f);
}

void CPI_BackCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    CarryPoint::AdjustCarriedObject(item, pos);
    GameObject* go = item.ActiveGameObject.Get();
    if (!go) return;
    const bool horizontal = ConfigurationService::Configurations().IsMoneyHorizontal;
    // Set after the base landing so that this layout's rotation is the one that remains.
    go->transform()->SetLocalEulerAngles(horizontal ? representationObjRotation
                                                    : verticleRepresentationObjRotation);
    go->SetActive(false);
}

void CPI_BackCarryPoint::OnCarriedObjectAdded(const CollectableObject& item) {
    if (item.CollectableObjectId != CollectableObjectService::MONEY_BALE_ID) return;
    // Must mirror the amount taken in OnCarriedObjectRemoved, or the balance drifts with each bale
    // carried and dropped.
    ExchangeService::DoExchange(CurrencyType::Coin, ConfigurationService::Configurations().MoneyPerOneBale,
                                ExchangeMethod::UnChecked);
}

void CPI_BackCarryPoint::OnCarriedObjectRemoved(const CollectableObject& item) {
    if (item.CollectableObjectId != CollectableObjectService::MONEY_BALE_ID) return;
    ExchangeService::DoExchange(CurrencyType::Coin, -ConfigurationService::Configurations().MoneyPerOneBale,
                                ExchangeMethod::UnChecked);
}

}  // namespace tt
