// DoorController: a door that swings open while the player walks through its
// trigger volume and closes behind her. Only the player moves doors: a
// collider tagged "MainCharacter", or one of a character whose type is the
// player's (Saler); customers and staff pass without moving them. Beside a
// trigger collider on the door frame in the level; physics trigger phase.
// EntranceGate marks the store's entrance; it has no behaviour.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/ease.h"
#include "engine/object.h"

namespace tt {

class Collider;

class DoorController : public Component {
public:
    TT_COMPONENT(DoorController)
    static constexpr const char* MAIN_CHARACTER_TAG = "MainCharacter";

    void Reflect(Reflector& r) override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnDisable() override;

    static bool IsMainCharacter(const Collider* other);
    bool IsOpen() const { return playersInside > 0; }

    float closedEulerY = 0.0f;
    float openEulerY = 90.0f;
    Ref<Transform> rotationPoint;
    float animationTime = 0.5f;
    Ease animationEase = Ease::InOutQuad;

private:
    void Swing(float eulerY);
    // Colliders of the player inside the volume: the door closes when the last one leaves.
    int playersInside = 0;
};

class EntranceGate : public Component {
public:
    TT_COMPONENT(EntranceGate)
};

}  // namespace tt
