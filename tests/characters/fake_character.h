// FakeCharacter: a character controller whose numbers a test or benchmark
// sets (type, carry capacities, transport time, products per roll, till
// ratio) and which ignores every movement call. Every value is answered
// through a real CharacterData record, so each kind comes back as the type
// the game's data holds. Shared by the test fixtures and the benchmarks, so
// it depends on the game library only (no test framework).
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
    std::optional<float> TransportTime;  // 0 (hand-overs land at once) unless set
    bool Walking = false;

    // The record the answers come from: the data's defaults under the knobs above.
    virtual CharacterData Record() {
        CharacterData d;
        d.Type = Type;
        d.Capacities = Capacities;
        d.TransportTime = TransportTime.value_or(0.0f);
        return d;
    }
    CharacterValue GetCharacterValueRaw(CharacterDataType type) final { return Record().GetData(type); }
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
