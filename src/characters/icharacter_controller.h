// ICharacterController: the hub of a character - every number about it is
// read through GetCharacterValue (upgrades and boosts applied), movement
// orders go through it, and its sibling parts (brain, movement, skin,
// booster, carry controller) are reached from it. Implemented by the
// character controller components; brains, carry points and stations hold it.
#pragma once
#include "characters/character_data.h"
#include "characters/character_value_check.h"
#include "engine/function.h"
#include "engine/math.h"

namespace tt {

class Transform;
class CarryController;
class CharacterBooster;
class IBrainController;
class IMovementController;
class ISkinController;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;

    // The effective value of one kind (nothing for kinds without a value).
    virtual CharacterValue GetCharacterValueRaw(CharacterDataType type) = 0;
    // Typed read. A kind that holds another type (or nothing) reads as T's
    // default and logs the mismatch once per kind and T: read each kind as
    // the type CharacterData gives it.
    template <class T>
    T GetCharacterValue(CharacterDataType type) {
        CharacterValue v = GetCharacterValueRaw(type);
        if (const T* t = std::get_if<T>(&v)) return *t;
        CharacterValueCheck::ReportMismatch(type, v.index(), CharacterValueCheck::IndexOf<T>());
        return T{};
    }

    virtual Transform* CharacterModelTr() = 0;
    virtual void Move(const Vec3& destination, Action callback = {}) = 0;
    virtual void MoveWithDirection(const Vec2& direction) = 0;
    virtual void LookTargetObject(const Vec3& targetPos) = 0;
    virtual void Stop() = 0;
    virtual void SetSpeed(float newSpeed) = 0;
    virtual void SetSkin() = 0;
    virtual float GetSpeed() = 0;
    virtual bool IsCharacterWalking() = 0;

    virtual bool IsActive() const = 0;
    virtual IBrainController* BrainControler() = 0;
    virtual IMovementController* MovementController() = 0;
    virtual CharacterBooster* GetCharacterBooster() = 0;
    virtual ISkinController* SkinController() = 0;
    virtual CarryController* GetCarryController() = 0;
};

}  // namespace tt
