// AdsStarter: registers the game's advertising adapter (HouseAdMediator) with
// MediationManager at start-up, applies the player's banner-and-interstitial
// setting and lets periodic interstitials begin once the first-time tutorial
// is done. Component in the start-up scene; acts once, in Awake.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class AdsStarter : public Component {
public:
    TT_COMPONENT(AdsStarter)
    void Awake() override;
};

}  // namespace tt
