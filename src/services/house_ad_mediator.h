// HouseAdMediator: the advertising adapter this game ships with. It serves
// our own advertisements - HouseAdPanel for rewarded ads and interstitials,
// HouseAdBanner for the banner - promoting the store's floors and products
// in turn ("Configurations/HouseAds"). Its outcomes are the truth of what
// happened on screen; AdScript decides them in runs nobody watches. It raises
// an impression notification (revenue 0) for every ad it shows. Owned by
// MediationManager; registered at start-up; main thread.
#pragma once
#include <cstddef>

#include "engine/object.h"
#include "services/ad_outcome.h"
#include "services/imediator.h"

namespace tt {

class HouseAdBanner;
class HouseAdPanel;
struct HouseAds;
struct HousePromotion;

class HouseAdMediator : public IMediator {
public:
    static constexpr const char* NETWORK_NAME = "house";
    static constexpr const char* PANEL_PATH = "UI/HouseAdPanel";
    static constexpr const char* BANNER_PATH = "UI/HouseAdBanner";

    explicit HouseAdMediator(AdScript script = AdScript::Player) : script(script) {}

    void Initialize() override;
    void ShowRewarded(Action finishedCallback, Action skippedCallback, Action failedCallback) override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void Dispose() override;
    // Not while one of its ads is on screen, and never without its content.
    bool IsAvailable() const override;
    // The panel and the banner built ahead of their first ad.
    void Prepare() override;

    HouseAdPanel* Panel();
    HouseAdBanner* Banner();

private:
    const HousePromotion& NextPromotion();
    AdOutcome ScriptedOutcome() const;

    AdScript script;
    const HouseAds* content = nullptr;
    Ref<HouseAdPanel> panel;
    Ref<HouseAdBanner> banner;
    std::size_t nextPromotion = 0;
    bool disposed = false;
};

}  // namespace tt
