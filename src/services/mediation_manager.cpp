/*
 * Routes ad requests to the first available mediator and keeps the state around them: the banner
 * flag, the interstitial block time and the one open rewarded request. A rewarded request is
 * stored in showing, its mediator answers through Settle, and Conclude does the counting,
 * analytics and callback. Requests that can't be served skip the mediator and reach Conclude from
 * Update through two queues. Pacing values are read once, by whichever of Update, ShowInterstitial
 * or ShowRewarded runs first.
 */
#include "services/mediation_manager.h"

#include <algorithm>
#include <utility>

#include "core/remote_config_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/imediator.h"
#include "services/smartlook_starter.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(MediationManager)

namespace {

// A remote value that makes no sense keeps the current one, with one line.
void ReadPacing(const char* key, int& field, int minimum) {
    const int value = RemoteConfigManager::Instance()->GetIntConfig(key, field);
    // The minimum itself is accepted: with a minimum of 1, a remote 0 is refused and 1 is taken.
    if (value < minimum) {
        Log::Warning("ads: remote \"{}\" = {} is below {}; keeping {}", key, value, minimum, field);
        return;
    }
    field = value;
}

}  // namespace

void MediationManager::Awake() {
    // A front a test installed keeps the requests.
    if (!AdManager::HasFront()) AdManager::Install(this);
}

void MediationManager::OnDestroy() {
    AdManager::Uninstall(this);
}

float MediationManager::Clock() {
    return Time::TimeSinceStart();
}

void MediationManager::Load() {
    if (isLoaded) return;
    // The countdowns need at least 1, because a block of 0 seconds would let the periodic
    // interstitial return on every frame. A start time of 0 is fine, as it only removes the
    // initial wait.
    ReadPacing("InterstitialCountdownSeconds", interstitialCountdownSeconds, 1);
    ReadPacing("RewardedInterstitialCountdownSeconds", rewardedInterstitialCountdownSeconds, 1);
    ReadPacing("InterstitialStartTime", interstitialStartTime, 0);
    ReadPacing("BannerStartTime", bannerStartTime, 0);
    isLoaded = true;
}

void MediationManager::AddMediator(std::shared_ptr<IMediator> mediator) {
    if (!mediator) return;
    // Initialised before it joins the list, so ChooseMediator can't pick it while Initialize is
    // still running.
    mediator->Initialize();
    _mediators.push_back(std::move(mediator));
}

void MediationManager::RemoveMediator(const IMediator* mediator) {
    // Matches by address and drops only the list's share of ownership; Dispose is not called here.
    std::erase_if(_mediators,
                  [mediator](const std::shared_ptr<IMediator>& m) { return m.get() == mediator; });
}

void MediationManager::PrepareMediators() {
    for (auto& m : _mediators) m->Prepare();
}

void MediationManager::DisposeAllMediators() {
    // Copied first: a mediator's Dispose may reach back into the list.
    std::vector<std::shared_ptr<IMediator>> all = _mediators;
    for (auto& m : all) m->Dispose();
    _mediators.clear();
    // Cleared so that Update asks for a banner again once new mediators are added.
    isBannerShown = false;
}

// Availability is asked afresh on each call, so two calls may give different mediators. The result
// is null when the list is empty or none is available.
IMediator* MediationManager::ChooseMediator() const {
    for (const auto& m : _mediators)
        if (m->IsAvailable()) return m.get();
    return nullptr;
}

void MediationManager::Update() {
    Load();
    // A failure waits in owedFailures until one Update moves it to dueFailures, and the following
    // Update concludes it. This runs before the allowed check below, because rewarded requests
    // must be answered even with banners and interstitials switched off.
    if (!dueFailures.empty()) {
        // Moved out first: an error callback may ask for the next advertisement.
        std::vector<Request> due = std::move(dueFailures);
        // Makes sure the list is empty after the move, so the swap below leaves owedFailures
        // empty.
        dueFailures.clear();
        for (Request& r : due) Conclude(std::move(r), AdOutcome::Failed);
    }
    // Failures owed since this tick began go out on the next one, never inside the request.
    std::swap(dueFailures, owedFailures);

    if (!bannerAndInterstitialsAllowed) return;
    if (!isBannerShown && Clock() > static_cast<float>(bannerStartTime)) ShowBanner();
    if (isPeriodicInterstitial && Clock() > static_cast<float>(interstitialStartTime) &&
        Clock() > _interstitalBlockTime)
        ShowInterstitial();
}

void MediationManager::ShowBanner() {
    if (!bannerAndInterstitialsAllowed) return;
    IMediator* m = ChooseMediator();
    if (!m) {
        // Update retries on each frame, so the flag limits this to one line per wait; a banner
        // that shows resets it.
        if (!bannerWaitLogged) Log::Info("ads: no mediator can show the banner yet; trying every frame");
        bannerWaitLogged = true;
        return;
    }
    bannerWaitLogged = false;
    m->ShowBanner();
    isBannerShown = true;
    ++tally.BannersShown;
}

void MediationManager::HideBanner() {
    IMediator* m = ChooseMediator();
    if (!m) return;
    isBannerShown = false;
    m->HideBanner();
}

void MediationManager::SetBannerAndInterstitialsAllowed(bool allowed) {
    bannerAndInterstitialsAllowed = allowed;
    if (!allowed && isBannerShown) {
        // Every mediator hides it: the one that showed it may no longer be the first available.
        for (auto& m : _mediators) m->HideBanner();
        isBannerShown = false;
    }
}

void MediationManager::Block(float seconds) {
    // The block only moves later. With the defaults, an interstitial at 200 blocks until 320, and
    // a rewarded ad finished at 210 moves that to 390; an earlier end time would change nothing.
    _interstitalBlockTime = std::max(_interstitalBlockTime, Clock() + seconds);
}

void MediationManager::ShowInterstitial() {
    Load();
    if (!bannerAndInterstitialsAllowed) return;
    if (!(Clock() > _interstitalBlockTime)) return;
    // Taken before the checks below, so an attempt that shows nothing also uses up the countdown
    // and the periodic call does not retry on each frame.
    Block(static_cast<float>(interstitialCountdownSeconds));
    if (IsShowingRewarded()) return;  // never over an advertisement the player asked for
    IMediator* m = ChooseMediator();
    if (!m) return;
    ++tally.InterstitialsShown;
    m->ShowInterstitial();
}

void MediationManager::StartPeriodicAfterTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial->IsTutorialCompleted(TutorialType::DropSourceTutorial)) {
        StartPeriodic();
        return;
    }
    Ref<MediationManager> self(this);
    tutorial->OnTutorialRecorded.Subscribe(this, [self](TutorialType type) {
        if (type != TutorialType::DropSourceTutorial) return;
        if (MediationManager* m = self.Get()) m->StartPeriodic();
    });
}

void MediationManager::FailNextTick(std::string_view source, Action errorCallback) {
    Request r;
    // Id stays 0 and only Error is set, since this request never becomes the open one. The source
    // is kept without its prefix because Conclude adds it.
    r.Source = source;
    r.Error = std::move(errorCallback);
    owedFailures.push_back(std::move(r));
}

void MediationManager::ShowRewarded(std::string_view source, Action successCallback, Action failCallback,
                                    Action errorCallback) {
    Load();
    // Counted and reported before any check, so refused requests are included too.
    ++tally.RewardedRequested;
    const std::string placement = std::string(REWARDED_PREFIX) + std::string(source);
    AnalyticsManager::Instance()->RewardedAdEvent(placement);
    if (IsShowingRewarded()) {
        Log::Info("ads: \"{}\" was asked for while \"{}\" is showing; it fails", source, showing.Source);
        FailNextTick(source, std::move(errorCallback));
        return;
    }
    IMediator* m = ChooseMediator();
    if (!m) {
        Log::Info("ads: no mediator can show \"{}\" now; it fails", source);
        FailNextTick(source, std::move(errorCallback));
        return;
    }
    // The request must be stored before the mediator is called, because a callback arriving inside
    // that call is matched against showing.Id.
    showing.Id = ++lastRequestId;
    // 0 means that no request is open, so it is skipped when the counter wraps: 4294967295 is
    // followed by 1.
    if (showing.Id == 0) showing.Id = ++lastRequestId;
    showing.Source = source;
    showing.Success = std::move(successCallback);
    showing.Fail = std::move(failCallback);
    showing.Error = std::move(errorCallback);
    const std::uint32_t id = showing.Id;
    Ref<MediationManager> self(this);
    m->ShowRewarded(
        [self, id] {
            if (MediationManager* mm = self.Get()) mm->Settle(id, AdOutcome::Finished);
        },
        [self, id] {
            if (MediationManager* mm = self.Get()) mm->Settle(id, AdOutcome::Skipped);
        },
        [self, id] {
            if (MediationManager* mm = self.Get()) mm->Settle(id, AdOutcome::Failed);
        });
}

void MediationManager::Settle(std::uint32_t requestId, AdOutcome outcome) {
    // If request 7 has been answered, a late callback for it finds Id 0, or 8 when another is
    // open, and can't settle the wrong one.
    if (showing.Id == 0 || showing.Id != requestId) {
        Log::Info("ads: a second outcome ({}) for an advertisement already answered was dropped",
                  AdOutcomeName(outcome));
        return;
    }
    Request r = std::move(showing);
    // Moving leaves the number in Id as it was, so the reset is what closes the request. It comes
    // before Conclude so that a callback may ask for another ad at once.
    showing = Request{};
    Conclude(std::move(r), outcome);
}

void MediationManager::Conclude(Request r, AdOutcome outcome) {
    const std::string placement = std::string(REWARDED_PREFIX) + r.Source;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    switch (outcome) {
        case AdOutcome::Finished:
            ++tally.RewardedFinished;
            // Only a watched ad extends the block, and it does so before the callback, so an
            // interstitial requested from Success is already held back.
            Block(static_cast<float>(rewardedInterstitialCountdownSeconds));
            analytics->RewardAdSuccessEvent(placement);
            if (r.Success) {
                SmartlookStarter::CustomEvent(r.Source);
                r.Success();
            }
            break;
        case AdOutcome::Skipped:
            ++tally.RewardedSkipped;
            analytics->RewardAdCancelEvent(placement);
            if (r.Fail) r.Fail();
            break;
        case AdOutcome::Failed:
            ++tally.RewardedFailed;
            analytics->RewardedAdErrorEvent(placement);
            if (r.Error) r.Error();
            break;
    }
}

}  // namespace tt
