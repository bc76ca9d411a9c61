// TempCharacterController: a throw-away walker for the debug test scene. Each
// frame it turns the held keys into the velocity of the rigid body on its own
// object: W forward (+Z) or else A left (-X), then S backward (-Z) or else D
// right (+X), times speed; the vertical velocity stays as it was. Lives on a
// test scene's object; frame phase (Update); the body moves at fixed steps.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class InputState;
class Rigidbody;

class TempCharacterController : public Component {
public:
    TT_COMPONENT(TempCharacterController)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;

    // The horizontal direction (unit steps on X and Z) the held keys ask for.
    static Vec3 KeyDirection(const InputState& in);

    float speed = 1.0f;
    Ref<Rigidbody> rb;
};

}  // namespace tt
