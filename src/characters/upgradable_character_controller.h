// UpgradableCharacterController: a staff character whose values are the
// authored ones with the bought and timed staff upgrades applied (no enemy
// boosts, no character booster); capacities come back as a fresh record.
// Component on the character; Level selects its levelled look.
#pragma once
#include "characters/basic_character_controller.h"

namespace tt {

class UpgradableCharacterController : public BasicCharacterController {
public:
    TT_COMPONENT(UpgradableCharacterController)

    CharacterValue GetCharacterValueRaw(CharacterDataType type) override;
    int Level() const { return level; }
    void Reflect(Reflector& r) override;

private:
    int level = 1;
};

}  // namespace tt
