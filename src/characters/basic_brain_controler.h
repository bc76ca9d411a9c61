// BasicBrainControler: a brain that wanders - it walks to a random point of
// the square [-MovementRange, MovementRange] around the world origin, and
// picks the next one once it is within 0.1 of it. Also the base of the AI
// brains, which share its controller, destination and walking flag.
// Component beside the character controller; Do runs in fixed steps.
#pragma once
#include "characters/ibrain_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class BasicBrainControler : public Component, public IBrainController {
public:
    TT_COMPONENT(BasicBrainControler)
    static constexpr float ARRIVED_DISTANCE = 0.1f;

    void Initialize(ICharacterController* characterController) override;
    void Do() override { MoveRandomPos(); }
    // Each coordinate uniform between the two bounds.
    static Vec3 RandomPosGenerate(const Vec3& min, const Vec3& max);

    ICharacterController* CharacterController() const { return characterController.Get(); }
    const Vec3& destination() const { return destinationPos; }
    bool isWalking() const { return walking; }
    void Reflect(Reflector& r) override;

protected:
    void MoveRandomPos();

    float movementRange = 5.0f;
    Ref<ICharacterController> characterController;
    Vec3 destinationPos{0.0f};
    bool walking = false;
};

}  // namespace tt
