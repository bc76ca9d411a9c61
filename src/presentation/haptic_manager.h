// HapticManager: the one way the game plays vibration patterns (through the
// engine's haptics sink: navigator.vibrate on the web, a log line elsewhere),
// and the keeper of the player's haptics choice in the saved settings; with
// haptics off nothing plays. A persistent manager of the start-up scene
// reached through Singleton<HapticManager>; it reads the choice when it is
// created (a fresh save gets haptics on). Main thread, any phase.
#pragma once
#include "core/singleton.h"
#include "presentation/haptic_types.h"

namespace tt {

class HapticManager : public Singleton<HapticManager> {
public:
    TT_SINGLETON(HapticManager)

    void SetHapticStatus(bool enabled);
    // Nothing plays for None or while the player has haptics off.
    void Play(HapticTypes hapticType);
    bool isEnabled() const { return enabled; }

    void Awake() override;

private:
    void Load();
    void Save();

    bool enabled = true;
};

}  // namespace tt
