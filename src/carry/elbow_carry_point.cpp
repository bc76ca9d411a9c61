/*
 * Turns the number of carried items into an alternating swing about x, used both for an item's
 * flight target and for its landed pose.
 */
#include "carry/elbow_carry_point.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(ElbowCarryPoint);

void ElbowCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("RepresentationObjXStartRot", representationObjXStartRot);
    r.Field("RepresentationObjXRotOffset", representationObjXRotOffset);
    r.Field("RepresentationObjYRot", representationObjYRot);
    r.Field("RepresentationObjZRot", representationObjZRot);
}

Vec3 ElbowCarryPoint::GetTargetRotation(bool isAdded) {
    const int k = Count() + (isAdded ? 0 : 1);
    // Counts 1, 2, 3 give factors 0, -2, 2, so the default angles are -170, -130 and -210.
    const int f = (k % 2 != 0) ? k - 1 : -k;
    return {representationObjXStartRot + representationObjXRotOffset * static_cast<float>(f),
            representationObjYRot, representationObjZRot};
}

void ElbowCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    CarryPoint::AdjustCarriedObject(item, pos);
    // Passes true because the landing item's record is already in the count.
    if (GameObject* go = item.ActiveGameObject.Get())
        go->transform()->SetLocalEulerAngles(GetTargetRotation(true));
}

}  // namespace tt
