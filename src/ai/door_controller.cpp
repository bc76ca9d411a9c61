/*
 * Keeps a count of the player's colliders inside the trigger and turns the hinge only when that
 * count leaves zero or returns to it. With two colliders it runs 0, 1, 2 going in and 2, 1, 0
 * coming out, which gives one swing each way.
 */
#include "ai/door_controller.h"

#include "characters/icharacter_controller.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt {

TT_REGISTER_COMPONENT(DoorController)
TT_REGISTER_COMPONENT(EntranceGate)

void DoorController::Reflect(Reflector& r) {
    r.Field("ClosedEulerY", closedEulerY);
    r.Field("OpenEulerY", openEulerY);
    r.Field("RotationPoint", rotationPoint);
    r.Field("AnimationTime", animationTime);
    r.Field("AnimationEase", animationEase);
}

bool DoorController::IsMainCharacter(const Collider* other) {
    if (!other) return false;
    GameObject* go = other->gameObject();
    if (go->CompareTag(MAIN_CHARACTER_TAG)) return true;
    ICharacterController* cc = go->GetComponentInParent<ICharacterController>();
    return cc &&
           cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType) == CharacterType::Saler;
}

void DoorController::OnTriggerEnter(Collider* other) {
    if (!IsMainCharacter(other)) return;
    if (playersInside++ == 0) Swing(openEulerY);
}

void DoorController::OnTriggerExit(Collider* other) {
    // An exit at zero, such as one arriving after OnDisable reset the count, is dropped so the
    // count can't turn negative.
    if (!IsMainCharacter(other) || playersInside == 0) return;
    if (--playersInside == 0) Swing(closedEulerY);
}

void DoorController::OnDisable() {
    playersInside = 0;
}

void DoorController::Swing(float eulerY) {
    Transform* hinge = rotationPoint.Get();
    if (!hinge) return;
    // A door reversed in mid-swing would otherwise have two tweens turning the same hinge.
    Tween::KillTarget(hinge);
    Tween::LocalRotate(hinge, Vec3(0.0f, eulerY, 0.0f), animationTime).SetEase(animationEase);
}

}  // namespace tt
