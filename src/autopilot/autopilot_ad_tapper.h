// AutopilotAdTapper: the autopilot's finger on the advertised-reward panels
// (ATM bonus, tip box). A moment after such a panel opens it taps the reward
// button once, as a player would; if the panel is still up a moment after
// the ad ended (skipped, failed, or a reward cooling down) it closes it, so
// she walks on instead of asking again; a panel reopened while she stands
// there is closed untapped until the autopilot's retry time has passed. Added to the player with the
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
    struct PanelWatch {
        float openSeconds = 0.0f;
        bool tapped = false;
        float lastTapTime = -1.0e9f;  // game time: one ad per station and try, not one per reopening
    };
    void Watch(PopupType type, PanelWatch& watch);

    PanelWatch atm, tipBox;
    float idleSeconds = 0.0f;
    int taps = 0;
};

}  // namespace tt
