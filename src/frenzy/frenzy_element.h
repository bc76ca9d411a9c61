// FrenzyElement: one authored frenzy of the frenzy collection - when it is
// offered (floor, threshold, periods), how long its balloon stays, and what
// it grants for how long (timed staff upgrades, extra boosts such as more
// customers). Plain data owned by the loaded FrenzyCollection; read by
// FrenzyManager and shown by FrenzyBalloon; main thread.
#pragma once
#include <string>
#include <vector>

#include "core/character_types.h"
#include "core/enum_entry.h"
#include "core/progress_types.h"
#include "engine/reflector.h"

namespace tt {

enum class ExtraBUffType : std::int32_t {
    MaxCustomerMultiplierBuff = 0,
};
TT_ENUM_NAMES(ExtraBUffType, TT_ENUM_ENTRY(ExtraBUffType, MaxCustomerMultiplierBuff));

struct KeyValue {
    ExtraBUffType ExtraBuffType = ExtraBUffType::MaxCustomerMultiplierBuff;
    float Value = 1.0f;
    void Reflect(Reflector& r) {
        r.Field("ExtraBuffType", ExtraBuffType);
        r.Field("Value", Value);
    }
};

// A staff upgrade granted for the frenzy's duration at this many levels.
struct StaffBuffUpgrade {
    int UpgradeId = 0;
    int UpgradeLevel = 1;
    void Reflect(Reflector& r) {
        r.Field("UpgradeId", UpgradeId);
        r.Field("UpgradeLevel", UpgradeLevel);
    }
};

struct FrenzyElement {
    // A tailor frenzy whose ActiveLevel is ANY_LEVEL may be offered on every floor.
    static constexpr int ANY_LEVEL = -1;

    std::string Name;
    int ActiveLevel = ANY_LEVEL;
    std::string CharacterIcon;  // atlas sprite names
    std::string BoostIcon;
    FrenzyType Type = FrenzyType::Tailor;
    tt::CharacterType CharacterType = tt::CharacterType::ShoppingStaff;
    float TriggerPercantage = 0.0f;  // 0 to 100
    float Period = 0.0f;
    float CheckPeriod = 0.0f;
    float ShowTime = 0.0f;
    float Duration = 0.0f;
    float DownTime = 0.0f;
    std::vector<StaffBuffUpgrade> Buffs;
    std::vector<KeyValue> ExtraParameters;

    void Reflect(Reflector& r) {
        r.Field("Name", Name);
        r.Field("ActiveLevel", ActiveLevel);
        r.Field("CharacterIcon", CharacterIcon);
        r.Field("BoostIcon", BoostIcon);
        r.Field("Type", Type);
        r.Field("CharacterType", CharacterType);
        r.Field("TriggerPercantage", TriggerPercantage);
        r.Field("Period", Period);
        r.Field("CheckPeriod", CheckPeriod);
        r.Field("ShowTime", ShowTime);
        r.Field("Duration", Duration);
        r.Field("DownTime", DownTime);
        r.Field("Buffs", Buffs);
        r.Field("ExtraParameters", ExtraParameters);
    }
};

// Game seconds since start of the last offer, check and use of one kind.
struct FrenzyTimes {
    float LastShowTime = 0.0f;
    float LastCheckTime = 0.0f;
    float LastUseTime = 0.0f;
};

}  // namespace tt
