// ExtraStaff, StaffBuff and StaffBuffUpgrade: the authored extra-worker and
// timed-boost offers an HR desk carries into its panels (a worker hired for a
// while, a boost for every worker of one kind). Plain value records kept on
// the desk and copied into the panel's payload; the panels only carry them.
#pragma once
#include <string>
#include <vector>

#include "core/character_types.h"
#include "engine/reflector.h"

namespace tt {

struct StaffBuffUpgrade {
    int UpgradeId = 0;
    int UpgradeLevel = 0;
    void Reflect(Reflector& r) {
        r.Field("UpgradeId", UpgradeId);
        r.Field("UpgradeLevel", UpgradeLevel);
    }
};

struct ExtraStaff {
    std::string StaffName;
    CharacterType Type = CharacterType::ShoppingStaff;
    int StaffId = 0;
    float StaffTime = 0.0f;  // seconds
    std::vector<StaffBuffUpgrade> StaffBuffs;
    void Reflect(Reflector& r) {
        r.Field("StaffName", StaffName);
        r.Field("CharacterType", Type);
        r.Field("StaffId", StaffId);
        r.Field("StaffTime", StaffTime);
        r.Field("StaffBuffs", StaffBuffs);
    }
};

struct StaffBuff {
    std::string BuffName;
    CharacterType Type = CharacterType::ShoppingStaff;
    float BuffTime = 0.0f;  // seconds
    std::vector<StaffBuffUpgrade> BuffUpgrades;
    void Reflect(Reflector& r) {
        r.Field("BuffName", BuffName);
        r.Field("CharacterType", Type);
        r.Field("BuffTime", BuffTime);
        r.Field("BuffUpgrades", BuffUpgrades);
    }
};

}  // namespace tt
