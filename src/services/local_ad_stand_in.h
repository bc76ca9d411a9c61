// LocalAdStandIn: the rewarded-advertisement front used while no ad network
// is wired in. It "shows" an advertisement by waiting a short while and then
// reports it as watched, so every reward path of the game can be played and
// tested offline. One shared instance (AdManager's default front); its wait
// runs on the coroutine dispatcher, main thread.
#pragma once
#include "services/irewarded_ad_front.h"

namespace tt {

class LocalAdStandIn : public IRewardedAdFront {
public:
    static constexpr float WATCH_SECONDS = 1.5f;

    static LocalAdStandIn& Shared();
    void ShowRewarded(std::string_view source, Action success, Action fail, Action error) override;
};

}  // namespace tt
