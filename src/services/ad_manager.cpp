/*
 * Holds one unowned pointer to the current rewarded-ad front and looks it up afresh for each
 * request, so installing or removing a front takes effect from the next call.
 */
#include "services/ad_manager.h"

#include "services/irewarded_ad_front.h"
#include "services/mediation_manager.h"

namespace tt {

namespace {
// Returned by reference, so Install and Uninstall assign to the stored pointer itself.
IRewardedAdFront*& Installed() {
    static IRewardedAdFront* front = nullptr;
    return front;
}
}  // namespace

void AdManager::ShowRewarded(std::string_view source, Action success, Action fail, Action error) {
    Front()->ShowRewarded(source, std::move(success), std::move(fail), std::move(error));
}

void AdManager::Install(IRewardedAdFront* front) {
    Installed() = front;
}

void AdManager::Uninstall(IRewardedAdFront* front) {
    if (Installed() == front) Installed() = nullptr;
}

bool AdManager::HasFront() {
    return Installed() != nullptr;
}

IRewardedAdFront* AdManager::Front() {
    if (IRewardedAdFront* front = Installed()) return front;
    return MediationManager::Instance();
}

}  // namespace tt
