#include "debug/temp_character_controller.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(TempCharacterController)

void TempCharacterController::Reflect(Reflector& r) {
    r.Field("speed", speed);
}

void TempCharacterController::Awake() {
    rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb) Log::Error("TempCharacterController on '{}': no Rigidbody on its object", gameObject()->name());
}

// S wins over W on the Z axis, D over A on X: the order the keys are read in.
Vec3 TempCharacterController::KeyDirection(const InputState& in) {
    Vec3 direction(0.0f);
    if (in.GetKey(Key::W))
        direction.z = 1.0f;
    else if (in.GetKey(Key::A))
        direction.x = -1.0f;
    if (in.GetKey(Key::S))
        direction.z = -1.0f;
    else if (in.GetKey(Key::D))
        direction.x = 1.0f;
    return direction;
}

void TempCharacterController::Update() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    const Vec3 step = KeyDirection(World::Current().Input()) * speed;
    body->SetVelocity(Vec3(step.x, body->velocity().y, step.z));
}

}  // namespace tt
