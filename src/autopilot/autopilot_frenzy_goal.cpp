/*
 * Builds a goal that names no station to walk to: BeforePlan calls AcceptOffer, which applies the
 * shown balloon's offer.
 */
#include "autopilot/autopilot_frenzy_goal.h"

#include "expansion/staff_service.h"
#include "frenzy/frenzy_balloon.h"
#include "frenzy/frenzy_manager.h"

namespace tt {

bool AutopilotFrenzyGoal::AcceptOffer() {
    if (!FrenzyManager::IsAvailable()) return false;
    FrenzyManager* frenzies = FrenzyManager::Instance();
    FrenzyBalloon* balloon = frenzies->ShownBalloon();
    if (!balloon) return false;
    const FrenzyElement* element = frenzies->ElementOf(balloon->ShownType());
    if (!element) return false;
    // Only the Tailor type depends on staff; other types go straight to Apply. A staff service
    // that is not available counts as nobody hired.
    if (element->Type == FrenzyType::Tailor &&
        (!StaffService::IsAvailable() || !StaffService::Instance()->IsAnyStaffByType(element->CharacterType)))
        return false;
    balloon->Apply();
    return true;
}

AutopilotGoal AutopilotFrenzyGoal::Make() {
    AutopilotGoal g;
    g.Name = NAME;
    g.BeforePlan = [](AutopilotBrain&) { AcceptOffer(); };
    return g;
}

}  // namespace tt
