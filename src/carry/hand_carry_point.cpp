/*
 * Fans landed items out around x, one step further for each item of the same family, with the hand
 * deciding the direction.
 */
#include "carry/hand_carry_point.h"

#include "carry/collectable_object_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(HandCarryPoint);

void HandCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("RepresentationObjXStartRot", representationObjXStartRot);
    r.Field("RepresentationObjXRotOffset", representationObjXRotOffset);
    r.Field("RepresentationObjYRot", representationObjYRot);
    r.Field("RepresentationObjZRot", representationObjZRot);
}

Vec3 HandCarryPoint::FanRotation(int n) const {
    // Authored for the left hand; every other hand point mirrors it.
    const float sign = isLeftHand() ? 1.0f : -1.0f;
    // n counts from 1, so the first item takes the start angle and the third adds two offsets.
    // Only x changes sign between hands; y and z are shared.
    const float x =
        sign * (representationObjXStartRot + representationObjXRotOffset * static_cast<float>(n - 1));
    return {x, representationObjYRot, representationObjZRot};
}

void HandCarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    CarryPoint::AdjustCarriedObject(item, pos);
    GameObject* go = item.ActiveGameObject.Get();
    const CollectableObjectData* data = item.GetCollectableObjectData();
    // An id missing from the catalogue has no family to count, so the object keeps the rotation it
    // has.
    if (!go || !data) return;
    go->transform()->SetLocalEulerAngles(
        FanRotation(static_cast<int>(GetCarriedObjects(data->collectableObjectType).size())));
}

}  // namespace tt
