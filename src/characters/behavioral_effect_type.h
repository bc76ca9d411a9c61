// BehavioralEffectType: the kinds of behavioural effect a character can carry
// (auras, damage over time, crowd control). Each kind is held at most once by
// a character controller. Values are stable: saved and authored by number.
#pragma once
#include <cstdint>

#include "engine/reflector.h"

namespace tt {

enum class BehavioralEffectType : std::int32_t {
    HealAura = 1,
    BoostAura = 2,
    Fear = 3,
    ContinousDamage = 4,
    ContinousHeal = 5,
    Slow = 6,
    DeathSpawn = 7,
    Stun = 8,
    Push = 9,
    Charm = 10,
    Pull = 11,
    Rage = 12,
};
TT_ENUM_NAMES(BehavioralEffectType, {1, "HealAura"}, {2, "BoostAura"}, {3, "Fear"}, {4, "ContinousDamage"},
              {5, "ContinousHeal"}, {6, "Slow"}, {7, "DeathSpawn"}, {8, "Stun"}, {9, "Push"}, {10, "Charm"},
              {11, "Pull"}, {12, "Rage"});

constexpr int BEHAVIORAL_EFFECT_TYPE_MAX = 12;

}  // namespace tt
