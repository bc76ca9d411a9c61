#include "autopilot/autopilot_watch_ad_goal.h"

#include <map>
#include <memory>

#include "core/timestamp.h"
#include "engine/time.h"
#include "interactables/panel_interactable.h"

namespace tt {

AutopilotGoal AutopilotWatchAdGoal::Make() {
    // Game time each station's latest try began.
    auto tryStart = std::make_shared<std::map<const Interactable*, float>>();
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [tryStart](AutopilotBrain&, Interactable& station) {
        const InteractableType type = station.interactableType();
        if (type != InteractableType::ATMPanel && type != InteractableType::TipBox) return false;
        auto* panel = dynamic_cast<PanelInteractable*>(&station);
        if (!panel) return false;
        if (panel->isPanelShowing) return true;
        if (Timestamp::Now() < panel->cooldownFinishTime) return false;
        const float now = Time::TimeSinceStart();
        auto it = tryStart->find(&station);
        if (it == tryStart->end() || now - it->second >= RETRY_SECONDS) {
            (*tryStart)[&station] = now;  // a new try: walk there
            return true;
        }
        // Still on the way (or at it) for a while; after that, not again until the retry.
        return now - it->second < TRY_SECONDS;
    };
    return goal;
}

}  // namespace tt
