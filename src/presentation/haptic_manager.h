// HapticManager: plays short vibration patterns through the engine's haptics
// sink (navigator.vibrate on the web, a log line elsewhere) and keeps the
// player's haptics choice in the saved settings. A persistent manager reached
// through Singleton<HapticManager>; it reads the choice when it is created.
// The choice gates nothing yet: Play always plays. Main thread, any phase.
#pragma once
#include "core/singleton.h"
#include "presentation/haptic_types.h"

namespace tt {

class HapticManager : public Singleton<HapticManager> {
public:
    TT_SINGLETON(HapticManager)

    void SetHapticStatus(bool enabled);
    // None plays nothing.
    void Play(HapticTypes hapticType);
    bool isEnabled() const { return enabled; }

    void Awake() override;

private:
    void Load();
    void Save();

    bool enabled = true;
};

}  // namespace tt
