/*
 * Wires up advertising when the start-up scene wakes: the mediator goes in first, and its presence
 * in the manager is what makes a later Awake return before anything is registered or started
 * twice.
 */
#include "services/ads_starter.h"

#include <memory>

#include "services/house_ad_mediator.h"
#include "services/mediation_manager.h"
#include "services/service_settings.h"

namespace tt {

TT_REGISTER_COMPONENT(AdsStarter)

void AdsStarter::Awake() {
    MediationManager* ads = MediationManager::Instance();
    if (ads->HasMediators()) return;  // the start-up scene came round again
    const ServiceSettings& settings = ServiceSettings::Current();
    ads->AddMediator(std::make_shared<HouseAdMediator>(settings.HouseAdScript));
    ads->SetBannerAndInterstitialsAllowed(settings.BannerAndInterstitials);
    ads->StartPeriodicAfterTutorial();
}

}  // namespace tt
