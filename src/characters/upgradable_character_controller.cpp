/*
 * Passes a character's base values through UpgradeManager, keyed by its pool and the kind of
 * value. Floats and carry capacities are upgraded; other kinds come back unchanged.
 */
#include "characters/upgradable_character_controller.h"

#include "economy/upgrade_manager.h"
#include "engine/reflector.h"

namespace tt {

TT_REGISTER_COMPONENT(UpgradableCharacterController)

CharacterValue UpgradableCharacterController::GetCharacterValueRaw(CharacterDataType type) {
    CharacterValue value = BaseValue(type);
    const PoolType pool = Data().Pool;
    if (const float* f = std::get_if<float>(&value))
        return UpgradeManager::Instance()->GetUpgradedValue(this, pool, type, *f);
    if (const CarryPointsCapacities* c = std::get_if<CarryPointsCapacities>(&value)) {
        UpgradeManager* upgrades = UpgradeManager::Instance();
        auto upgraded = [&](int capacity) {
            // The cast drops the fraction, so an upgraded 12.9 still carries 12.
            return static_cast<int>(
                upgrades->GetUpgradedValue(this, pool, type, static_cast<float>(capacity)));
        };
        // Each capacity is upgraded on its own, so the three can round down separately.
        CarryPointsCapacities fresh;
        fresh.BackCapacity = upgraded(c->BackCapacity);
        fresh.ElbowsCapacity = upgraded(c->ElbowsCapacity);
        fresh.HandsCapacity = upgraded(c->HandsCapacity);
        return fresh;
    }
    return value;
}

void UpgradableCharacterController::Reflect(Reflector& r) {
    // The base registers its own fields first; Level is added to them.
    BasicCharacterController::Reflect(r);
    r.Field("Level", level);
}

}  // namespace tt
