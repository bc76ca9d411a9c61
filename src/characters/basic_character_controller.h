// BasicCharacterController: the hub of one character (player, customer,
// staff). Owns the reference to its CharacterData asset, answers every value
// with enemy boosts and the character's booster applied, runs the brain each
// fixed step and forwards movement orders. Component on the character's root;
// siblings (brain, movement, skin, booster) are found on first use and kept,
// so build the character with its object inactive (blueprints do) or add this
// component last.
#pragma once
#include <array>
#include <string>

#include "characters/ibehavioral_effect.h"
#include "characters/icharacter_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class BasicCharacterController : public Component, public ICharacterController {
public:
    TT_COMPONENT(BasicCharacterController)

    CharacterValue GetCharacterValueRaw(CharacterDataType type) override;

    Transform* CharacterModelTr() override;
    void Move(const Vec3& destination, Action callback = {}) override;
    void MoveWithDirection(const Vec2& direction) override;
    void LookTargetObject(const Vec3& targetPos) override;
    void Stop() override;
    void SetSpeed(float newSpeed) override;
    void SetSkin() override;
    float GetSpeed() override;
    bool IsCharacterWalking() override;

    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    IBrainController* BrainControler() override;
    IMovementController* MovementController() override;
    CharacterBooster* GetCharacterBooster() override;
    ISkinController* SkinController() override;
    // Carrying is not part of every character: null when none is attached.
    CarryController* GetCarryController() override;

    // The asset in use: the authored one, or built-in defaults when it could not be loaded.
    const CharacterData& Data();
    // Replaces the authored asset (spawners and tests); the pointer must outlive this component.
    void SetCharacterData(const CharacterData* data) { characterData = data; }
    const std::string& CharacterDataPath() const { return characterDataPath; }

    bool IsCharacterBoosterChecked = false;

    // Behavioural effects by kind, at most one each. Adding a kind already held
    // keeps the first and answers false.
    bool AddBehavioralEffect(IBehavioralEffect* effect);
    void RemoveBehavioralEffect(BehavioralEffectType type);
    // Null when the kind is not held (or its effect is gone).
    IBehavioralEffect* GetBehavioralEffect(BehavioralEffectType type) const;
    bool HasBehavioralEffect(BehavioralEffectType type) const { return GetBehavioralEffect(type) != nullptr; }

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

protected:
    Ref<CarryController> carryController;
    // The value as authored, before any boost.
    CharacterValue BaseValue(CharacterDataType type) { return Data().GetData(type); }

private:
    bool isActive = true;
    std::string characterDataPath;  // resource path of the CharacterData asset
    const CharacterData* characterData = nullptr;
    Ref<Transform> characterModelTr;
    Ref<IBrainController> brain;
    Ref<IMovementController> movement;
    Ref<ISkinController> skin;
    Ref<CharacterBooster> booster;
    std::array<Ref<IBehavioralEffect>, BEHAVIORAL_EFFECT_TYPE_MAX + 1> behavioralEffects{};
};

}  // namespace tt
