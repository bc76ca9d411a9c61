/*
 * Sends a character from one random ground point to the next through the controller that
 * Initialize stores; until that controller is set, MoveRandomPos does nothing.
 */
#include "characters/basic_brain_controler.h"

#include "characters/icharacter_controller.h"
#include "engine/random.h"
#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(BasicBrainControler)

void BasicBrainControler::Initialize(ICharacterController* cc) {
    characterController = cc;
    if (cc) cc->SetSpeed(cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
}

Vec3 BasicBrainControler::RandomPosGenerate(const Vec3& min, const Vec3& max) {
    return {Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)};
}

void BasicBrainControler::MoveRandomPos() {
    ICharacterController* cc = characterController.Get();
    if (!cc) return;
    // Arrival only clears the flag, so the next point is drawn one call later, not in this one.
    if (walking) {
        if (math::Distance(transform()->Position(), destinationPos) < ARRIVED_DISTANCE) walking = false;
        return;
    }
    // With the default range of 5, x and z fall between -5 and 5 while y stays 0.
    destinationPos = RandomPosGenerate(Vec3(-movementRange, 0.0f, -movementRange),
                                       Vec3(movementRange, 0.0f, movementRange));
    cc->Move(destinationPos);
    walking = true;
}

void BasicBrainControler::Reflect(Reflector& r) {
    r.Field("MovementRange", movementRange);
}

}  // namespace tt
