// FakeCharacter: a character controller that answers only the numbers a
// test or benchmark sets (type, carry capacities, optionally a transport
// time) and ignores every movement call. Shared by the test fixtures and the
// benchmarks, so it depends on the game library only (no test framework).
#pragma once
#include <optional>

#include "carry/carry_controller.h"
#include "characters/icharacter_controller.h"
#include "engine/component.h"

namespace tt::test {

class FakeCharacter : public Component, public ICharacterController {
public:
    CharacterType Type = CharacterType::Saler;
    CarryPointsCapacities Capacities;
    std::optional<float> TransportTime;  // unanswered unless set
    bool Walking = false;

    CharacterValue GetCharacterValueRaw(CharacterDataType type) override {
        if (type == CharacterDataType::CharacterType) return Type;
        if (type == CharacterDataType::CarryPointsCapacities) return Capacities;
        if (type == CharacterDataType::TransportTime && TransportTime) return *TransportTime;
        return std::monostate{};
    }
    Transform* CharacterModelTr() override { return transform(); }
    void Move(const Vec3&, Action) override {}
    void MoveWithDirection(const Vec2&) override {}
    void LookTargetObject(const Vec3&) override {}
    void Stop() override {}
    void SetSpeed(float) override {}
    void SetSkin() override {}
    float GetSpeed() override { return 0.0f; }
    bool IsCharacterWalking() override { return Walking; }
    bool IsActive() const override { return true; }
    IBrainController* BrainControler() override { return nullptr; }
    IMovementController* MovementController() override { return nullptr; }
    CharacterBooster* GetCharacterBooster() override { return nullptr; }
    ISkinController* SkinController() override { return nullptr; }
    CarryController* GetCarryController() override { return GetComponent<CarryController>(); }
};

}  // namespace tt::test
