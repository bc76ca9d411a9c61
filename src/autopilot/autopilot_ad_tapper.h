// AutopilotAdTapper: the autopilot's finger on the advertised-reward panels
// (ATM bonus, tip box). A moment after such a panel opens it taps the reward
// button once, as a player would; if the panel is still up a moment after
// the ad ended (skipped, failed, or a reward cooling down) it closes it, so
// she walks on instead of asking again. Added to the player with the
// autopilot; Update phase; allocates nothing per frame.
#pragma once
#include "core/ui_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class AutopilotAdTapper : public Component {
public:
    TT_COMPONENT(AutopilotAdTapper)
    // Real seconds she looks at an open panel before tapping, and after an ad before closing it.
    static constexpr float TAP_AFTER_SECONDS = 1.0f;
    static constexpr float CLOSE_AFTER_SECONDS = 1.5f;

    void Update() override;
    int Taps() const { return taps; }

private:
    void Watch(PopupType type, float& openSeconds, bool& tapped);

    float atmOpenSeconds = 0.0f, tipBoxOpenSeconds = 0.0f;
    bool atmTapped = false, tipBoxTapped = false;
    float idleSeconds = 0.0f;
    int taps = 0;
};

}  // namespace tt
