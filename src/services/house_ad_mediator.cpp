/*
 * Serves rewarded, interstitial and banner requests from the game's own promotions. Initialize
 * loads the content, and the panel and banner are built on first use or ahead of time by Prepare.
 * Rewarded and interstitial ads share one panel, so only one of them can be up at a time, while
 * the banner is separate. Each ad that is shown raises a paid notice, and Dispose ends all of this
 * for good.
 */
#include "services/house_ad_mediator.h"

#include <string_view>
#include <utility>

#include "core/coroutine_dispatcher.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "services/ad_revenue_notifications.h"
#include "services/house_ad_banner.h"
#include "services/house_ad_panel.h"
#include "services/house_ads.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_ASSET(HouseAds, HouseAds::PATH);

namespace {

// Instantiates a blueprint under the panel canvas and returns its T component with the object
// switched off, so it stays hidden until shown. The result is null when the blueprint is missing,
// cannot be instantiated or carries no T.
template <class T>
T* Build(const char* path) {
    const Blueprint* blueprint = Resources::Load<Blueprint>(path);
    if (!blueprint) return nullptr;
    GameObject* go = Instantiate(*blueprint, PanelManager::Instance()->PanelCanvas());
    if (!go) return nullptr;
    T* built = go->GetComponent<T>();
    go->SetActive(false);
    return built;
}

// The placement "rewarded" gives the ad unit "house_rewarded". Revenue is 0, as these are the
// game's own ads.
AdImpressionInfo MakeImpression(const char* placement) {
    return AdImpressionInfo{HouseAdMediator::NETWORK_NAME, std::string("house_") + placement, placement, 0.0};
}

// Built once per placement: an ad shown mid-play allocates nothing for its notice.
const AdImpressionInfo& Impression(const char* placement) {
    static const AdImpressionInfo rewarded = MakeImpression("rewarded");
    static const AdImpressionInfo interstitial = MakeImpression("interstitial");
    static const AdImpressionInfo banner = MakeImpression("banner");
    const std::string_view p(placement);
    if (p == "rewarded") return rewarded;
    if (p == "interstitial") return interstitial;
    return banner;
}

}  // namespace

void HouseAdMediator::Initialize() {
    content = Resources::Load<HouseAds>(HouseAds::PATH);
    // Content without promotions counts as no content. That keeps NextPromotion from taking a
    // remainder by zero.
    if (content && content->Promotions.empty()) content = nullptr;
}

bool HouseAdMediator::IsAvailable() const {
    if (disposed || !content) return false;
    const HouseAdPanel* p = panel.Get();
    // A panel not built yet counts as available, because Panel builds it on demand.
    return !p || !p->IsShowing();
}

HouseAdPanel* HouseAdMediator::Panel() {
    // Built again if the reference has become empty, but never after Dispose.
    if (!panel.Get() && !disposed) panel = Build<HouseAdPanel>(PANEL_PATH);
    return panel.Get();
}

void HouseAdMediator::Prepare() {
    HouseAdPanel* p = Panel();
    Banner();
    // Its texts sized once for the longest promotion.
    if (p && content)
        for (const HousePromotion& promotion : content->Promotions) p->HoldTextsOf(promotion);
}

HouseAdBanner* HouseAdMediator::Banner() {
    if (!banner.Get() && !disposed) banner = Build<HouseAdBanner>(BANNER_PATH);
    return banner.Get();
}

// Needs content to be set, which its callers check first. All three formats advance the same
// counter: with three promotions, a count of 4 picks index 1.
const HousePromotion& HouseAdMediator::NextPromotion() {
    // In turn, not at random: the game's random source stays the game's.
    const HousePromotion& p = content->Promotions[nextPromotion % content->Promotions.size()];
    ++nextPromotion;
    return p;
}

AdOutcome HouseAdMediator::ScriptedOutcome() const {
    switch (script) {
        case AdScript::Player:
            return AdOutcome::Finished;
        case AdScript::Skipped:
            return AdOutcome::Skipped;
        case AdScript::Failed:
            return AdOutcome::Failed;
        case AdScript::Random:
            // The cast relies on the declared order of AdOutcome: 0 Finished, 1 Skipped, 2 Failed.
            // Reordering the enum would change what a given seed produces.
            return static_cast<AdOutcome>(Random::Range(0, 3));
    }
    return AdOutcome::Finished;
}

void HouseAdMediator::ShowRewarded(Action finishedCallback, Action skippedCallback, Action failedCallback) {
    HouseAdPanel* p = IsAvailable() ? Panel() : nullptr;
    // The outcome is drawn only when there is a panel, so a request that cannot be shown uses up
    // no random number.
    const AdOutcome scripted = p ? ScriptedOutcome() : AdOutcome::Failed;
    if (scripted == AdOutcome::Failed) {
        // Nothing to show ("no fill"): said on a later frame, never inside the request.
        CoroutineDispatcher::ExecuteWithDelay(0.0f, std::move(failedCallback));
        return;
    }
    const float skipAfter = scripted == AdOutcome::Skipped ? content->ScriptedSkipSeconds : -1.0f;
    struct Callbacks {
        Action finished, skipped, failed;
    };
    // The callbacks sit behind one shared pointer, so any copy of the lambda below works on the
    // same set. The outcome picks just one of them, and an empty one is skipped.
    auto callbacks = std::make_shared<Callbacks>(
        Callbacks{std::move(finishedCallback), std::move(skippedCallback), std::move(failedCallback)});
    p->ShowRewarded(NextPromotion(), content->RewardedSeconds, skipAfter, [callbacks](AdOutcome outcome) {
        Action& a = outcome == AdOutcome::Finished  ? callbacks->finished
                    : outcome == AdOutcome::Skipped ? callbacks->skipped
                                                    : callbacks->failed;
        if (a) a();
    });
    // Raised once the ad is up, not when it ends, so an ad closed early still counts. The failed
    // path has returned before this point.
    AdRevenueNotifications::RewardedPaid().Invoke(Impression("rewarded"));
}

void HouseAdMediator::ShowInterstitial() {
    HouseAdPanel* p = IsAvailable() ? Panel() : nullptr;
    if (!p) return;
    p->ShowInterstitial(NextPromotion(), content->InterstitialSeconds);
    AdRevenueNotifications::InterstitialPaid().Invoke(Impression("interstitial"));
}

void HouseAdMediator::ShowBanner() {
    // IsAvailable is not asked here, since an open ad panel does not stand in the way of the
    // banner. After Dispose, Banner returns null and nothing is shown.
    if (!content) return;
    HouseAdBanner* b = Banner();
    if (!b) return;
    b->Show(NextPromotion());
    AdRevenueNotifications::BannerPaid().Invoke(Impression("banner"));
}

void HouseAdMediator::HideBanner() {
    // Reads the reference directly, because Banner would build a strip just to hide it.
    if (HouseAdBanner* b = banner.Get()) b->Hide();
}

void HouseAdMediator::Dispose() {
    // Set before the teardown, so a callback that asks for another ad meanwhile finds none
    // available and nothing is rebuilt.
    disposed = true;
    // A rewarded ad on screen ends failed as its panel goes.
    if (HouseAdPanel* p = panel.Get()) {
        p->gameObject()->SetActive(false);
        Object::Destroy(p->gameObject());
    }
    if (HouseAdBanner* b = banner.Get()) Object::Destroy(b->gameObject());
    panel = nullptr;
    banner = nullptr;
}

}  // namespace tt
