// MediationManager: every advertisement the game shows goes through here. It
// keeps the list of mediators (first available one serves), shows the banner
// once the game clock passes its start time, paces interstitials with a block
// that rewarded ads extend, and turns one rewarded request into exactly one
// of three outcomes, each reported to analytics as an "rw_" event. Pacing
// comes from four remote keys, checked on load. Persistent manager
// (Singleton); main thread; Update runs the banner, the periodic interstitial
// and the failures owed to requests that could not be served.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "services/ad_outcome.h"
#include "services/irewarded_ad_front.h"

namespace tt {

class IMediator;

class MediationManager : public Singleton<MediationManager>, public IRewardedAdFront {
public:
    TT_SINGLETON(MediationManager)

    static constexpr int DEFAULT_INTERSTITIAL_COUNTDOWN_SECONDS = 120;
    static constexpr int DEFAULT_REWARDED_INTERSTITIAL_COUNTDOWN_SECONDS = 180;
    static constexpr int DEFAULT_INTERSTITIAL_START_TIME = 180;
    static constexpr int DEFAULT_BANNER_START_TIME = 30;
    static constexpr const char* REWARDED_PREFIX = "rw_";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The list order is the order of preference; an added mediator is initialised at once.
    void AddMediator(std::shared_ptr<IMediator> mediator);
    void RemoveMediator(const IMediator* mediator);
    // Every mediator builds ahead what its first ad would (benchmarks).
    void PrepareMediators();
    // Dispose() on every mediator, then an empty list.
    void DisposeAllMediators();

    // Any callback may be empty. Exactly one is called per request, never
    // inside this call when nothing could serve it (the failed one, next tick).
    void ShowRewarded(std::string_view source, Action successCallback, Action failCallback,
                      Action errorCallback) override;
    void ShowInterstitial();
    void StartPeriodic() { isPeriodicInterstitial = true; }
    void StopPeriodic() { isPeriodicInterstitial = false; }
    // Periodic interstitials start once the first-time tutorial is done (now, if it is).
    void StartPeriodicAfterTutorial();
    void ShowBanner();
    void HideBanner();

    // The player's setting: false keeps banners and interstitials away
    // (hiding a banner that shows); rewarded ads stay, they are asked for.
    void SetBannerAndInterstitialsAllowed(bool allowed);
    bool BannerAndInterstitialsAllowed() const { return bannerAndInterstitialsAllowed; }

    bool HasMediators() const { return !_mediators.empty(); }
    bool IsLoaded() const { return isLoaded; }
    bool IsBannerShown() const { return isBannerShown; }
    bool IsPeriodicInterstitial() const { return isPeriodicInterstitial; }
    bool IsShowingRewarded() const { return showing.Id != 0; }
    float InterstitialBlockTime() const { return _interstitalBlockTime; }
    int InterstitialCountdownSeconds() const { return interstitialCountdownSeconds; }
    int RewardedInterstitialCountdownSeconds() const { return rewardedInterstitialCountdownSeconds; }
    int InterstitialStartTime() const { return interstitialStartTime; }
    int BannerStartTime() const { return bannerStartTime; }
    const AdTally& Tally() const { return tally; }

private:
    struct Request {
        std::uint32_t Id = 0;
        std::string Source;
        Action Success, Fail, Error;
    };

    void Load();
    IMediator* ChooseMediator() const;
    void Block(float seconds);
    // One outcome per request: the first one for the open request acts, any other is dropped.
    void Settle(std::uint32_t requestId, AdOutcome outcome);
    void Conclude(Request request, AdOutcome outcome);
    void FailNextTick(std::string_view source, Action errorCallback);
    static float Clock();

    int interstitialCountdownSeconds = DEFAULT_INTERSTITIAL_COUNTDOWN_SECONDS;
    int rewardedInterstitialCountdownSeconds = DEFAULT_REWARDED_INTERSTITIAL_COUNTDOWN_SECONDS;
    int interstitialStartTime = DEFAULT_INTERSTITIAL_START_TIME;
    int bannerStartTime = DEFAULT_BANNER_START_TIME;
    std::vector<std::shared_ptr<IMediator>> _mediators;
    bool isPeriodicInterstitial = false;
    float _interstitalBlockTime = 0.0f;
    bool isLoaded = false;
    bool isBannerShown = false;

    bool bannerAndInterstitialsAllowed = true;
    bool bannerWaitLogged = false;
    std::uint32_t lastRequestId = 0;
    Request showing;
    // Requests that could not be served; their failed outcome goes out on the next tick.
    std::vector<Request> owedFailures;
    std::vector<Request> dueFailures;
    AdTally tally;
};

}  // namespace tt
