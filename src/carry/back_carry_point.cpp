/*
 * Places items in a straight stack and shows the backpack when an item lands, not when it is
 * picked up. The overrides for placing, showing and removing run the base step first and then add
 * their own. Hiding is delayed: a removal starts a check that looks at the count only after a
 * pause.
 */
#include "carry/back_carry_point.h"

#include "carry/straight_stack.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(BackCarryPoint);

void BackCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("Backpack", backpack);
    r.Field("RepresentationObjRotation", representationObjRotation);
    r.Field("FirstSlotLocalPosition", firstSlotLocalPosition);
    r.Field("SlotOffset", slotOffset);
}

void BackCarryPoint::OnEnable() {
    CarryPoint::OnEnable();
    if (GameObject* b = backpack.Get()) b->SetActive(false);
}

// Laid out in local space and turned into world space only on request: with the default fields
// slot 2 is at y = 2 * 0.15 = 0.30.
Vec3 BackCarryPoint::GetSlotPosition(int slotIndex, bool worldSpace) {
    const Vec3 local = StraightStack{firstSlotLocalPosition, slotOffset}.SlotPosition(slotIndex);
    return worldSpace ? transform()->TransformPoint(local) : local;
}

void BackCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    CarryPoint::AdjustCarriedObject(item, pos);
    if (GameObject* go = item.ActiveGameObject.Get())
        go->transform()->SetLocalEulerAngles(representationObjRotation);
}

void BackCarryPoint::AddRepresentationalObject(PoolType poolType, GameObject* go) {
    CarryPoint::AddRepresentationalObject(poolType, go);
    if (GameObject* b = backpack.Get()) b->SetActive(true);
}

bool BackCarryPoint::RemoveRepresentationalObject(PoolType poolType, GameObject* go) {
    const bool removed = CarryPoint::RemoveRepresentationalObject(poolType, go);
    if (gameObject()->activeInHierarchy()) StartCoroutine(BackpackCheck(this));
    return removed;
}

// Static and handed a Ref, so the wait may outlast the point. IsEmpty is read after the wait, so
// an item taken up meanwhile keeps the backpack on.
Routine BackCarryPoint::BackpackCheck(Ref<BackCarryPoint> self) {
    co_await WaitForSeconds(ARM_CHECK_DELAY_SECONDS);
    BackCarryPoint* p = self.Get();
    if (!p) co_return;
    if (GameObject* b = p->backpack.Get()) b->SetActive(!p->IsEmpty());
}

}  // namespace tt
