/*
 * Holds the haptics choice in memory, so playing a pattern needs no settings look-up, and mirrors
 * it to the settings as 1 or 0. Waking loads the stored choice, and each later change is saved at
 * once.
 */
#include "presentation/haptic_manager.h"

#include "core/data_service.h"
#include "engine/haptics.h"
#include "engine/log.h"

namespace tt {

TT_REGISTER_COMPONENT(HapticManager)

namespace {
const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}
}  // namespace

void HapticManager::Awake() {
    Load();
}

void HapticManager::Load() {
    std::optional<SettingMap>* settings = DataService::GetData<SettingMap>(DataType::SETTING);
    int stored = 0;
    if (settings->has_value() && (*settings)->TryGet(SettingType::Haptic, stored)) {
        // Only a stored 1 means on; any other number turns haptics off.
        enabled = stored == 1;
    } else {
        Log::Info("Couldn't find any haptic setting. Default haptic setting is \"True\"");
        enabled = true;
        // Writing the default back gives a later load an entry to find.
        Save();
    }
    Log::Info("Haptic setting loaded: {}", TrueFalse(enabled));
}

void HapticManager::Save() {
    DataService::Dictionary<SettingMap>().Set(SettingType::Haptic, enabled ? 1 : 0);
    Log::Info("Haptic setting saved: {}", TrueFalse(enabled));
}

void HapticManager::SetHapticStatus(bool value) {
    enabled = value;
    Save();
}

void HapticManager::Play(HapticTypes hapticType) {
    if (!enabled || hapticType == HapticTypes::None) return;
    Haptics::Play(EnumName(hapticType));
}

}  // namespace tt
