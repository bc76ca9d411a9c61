#include "autopilot/autopilot_watch_ad_goal.h"

#include <map>
#include <memory>

#include "core/timestamp.h"
#include "engine/time.h"
#include "interactables/panel_interactable.h"

namespace tt {

AutopilotGoal AutopilotWatchAdGoal::Make() {
    // Game time of her last try per station.
    auto lastTry = std::make_shared<std::map<const Interactable*, float>>();
    AutopilotGoal goal;
    goal.Name = NAME;
    goal.Wants = [lastTry](AutopilotBrain&, Interactable& station) {
        const InteractableType type = station.interactableType();
        if (type != InteractableType::ATMPanel && type != InteractableType::TipBox) return false;
        auto* panel = dynamic_cast<PanelInteractable*>(&station);
        if (!panel) return false;
        const float now = Time::TimeSinceStart();
        if (panel->isPanelShowing) {
            (*lastTry)[&station] = now;  // this try is under way
            return true;
        }
        if (Timestamp::Now() < panel->cooldownFinishTime) return false;
        auto it = lastTry->find(&station);
        return it == lastTry->end() || now - it->second >= RETRY_SECONDS;
    };
    return goal;
}

}  // namespace tt
