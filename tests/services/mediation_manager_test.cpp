// The ad mediation on a scripted mediator: interstitial pacing and its block
// (a rewarded ad extends it, a shorter block never shortens a longer one),
// the banner after its start time, each rewarded outcome answered once with
// its "rw_" events, and the faults it must not have: no mediator leaves the
// caller waiting forever, a second outcome acts twice, a request while one is
// showing, pacing keys that make no sense, an outcome after its owner is gone.
#include "services/mediation_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "engine/time.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/imediator.h"

namespace tt::test {
namespace {

// Checks the mediation manager's timing and bookkeeping with a mediator that shows nothing: it
// counts calls and stores the three rewarded callbacks, so a test ends an advertisement by calling
// finished, skipped or failed itself. Requests go through Ask() and AdManager to the manager and
// on to the mediator; the answers come back into an Outcomes and the analytics reports into the
// fixture's list. RunTo() steps frames up to an absolute time on the game clock, so the times
// within a test must rise. An Outcomes must outlive its answers, as the callbacks refer to it.
class ScriptedMediator : public IMediator {
public:
    bool available = true;
    int initialized = 0, interstitials = 0, bannersShown = 0, bannersHidden = 0, disposed = 0;
    std::vector<float> interstitialTimes;
    Action finished, skipped, failed;

    void Initialize() override { ++initialized; }
    // The callbacks are only stored, never called here, and they stay after use, so a test can
    // fire one late, twice, or after a different one.
    void ShowRewarded(Action f, Action s, Action e) override {
        finished = std::move(f);
        skipped = std::move(s);
        failed = std::move(e);
    }
    void ShowInterstitial() override {
        ++interstitials;
        interstitialTimes.push_back(Time::TimeSinceStart());
    }
    void ShowBanner() override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
    void Dispose() override { ++disposed; }
    bool IsAvailable() const override { return available; }
};

// Every rewarded report, as "<status> <source>".
class RecordingAnalytics : public IAnalytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>& out) : out(out) {}
    void Initialize() override {}
    void LevelStarted(int) override {}
    void LevelCompleted(int, float) override {}
    void LevelFailed(int, float) override {}
    void RewardAdSuccessEvent(std::string_view s) override { out.push_back("Success " + std::string(s)); }
    void RewardAdCancelEvent(std::string_view s) override { out.push_back("Cancel " + std::string(s)); }
    void RewardedAdErrorEvent(std::string_view s) override { out.push_back("Error " + std::string(s)); }
    void RewardedAdEvent(std::string_view s) override { out.push_back("Clicked " + std::string(s)); }
    // Custom events are ignored, so the list holds rewarded reports alone and can be compared as a
    // whole.
    void CustomEvent(std::string_view, std::string_view, float) override {}
    void CustomEvent(std::string_view, const AnalyticsParameters&) override {}
    std::vector<std::string>& out;
};

class MediationTest : public CoreTest {
protected:
    MediationTest() {
        // The manager owns the handler, and the handler writes into the fixture's list by
        // reference, so a test can clear the list between cases.
        AnalyticsManager::Instance()->AddHandler(std::make_unique<RecordingAnalytics>(reports));
    }
    MediationManager& M() { return *MediationManager::Instance(); }
    std::shared_ptr<ScriptedMediator> AddScripted() {
        auto m = std::make_shared<ScriptedMediator>();
        // Ownership is shared, so a test can still read the counters after the manager has let its
        // mediators go.
        M().AddMediator(m);
        return m;
    }
    // Counts each kind of answer, so a test can tell a wrong answer from a repeated one; Total()
    // shows whether any came at all.
    struct Outcomes {
        int success = 0, fail = 0, error = 0;
        int Total() const { return success + fail + error; }
    };
    void Ask(const char* source, Outcomes& o) {
        AdManager::ShowRewarded(
            source, [&o] { ++o.success; }, [&o] { ++o.fail; }, [&o] { ++o.error; });
    }
    // Runs until the game clock reaches t seconds.
    void RunTo(float t) {
        while (Time::TimeSinceStart() < t) Frames(1);
    }
    std::vector<std::string> reports;
};

TEST_F(MediationTest, PeriodicInterstitialsKeepTheirPace) {
    auto ads = AddScripted();
    M().StartPeriodic();
    RunTo(179.9f);
    EXPECT_EQ(ads->interstitials, 0) << "none before 180 s";
    RunTo(180.2f);
    ASSERT_EQ(ads->interstitials, 1);
    // The clock moves in whole frames, so the call lands on the first frame at or after the mark
    // and not exactly on it.
    EXPECT_NEAR(ads->interstitialTimes[0], 180.0f, 0.05f);
    RunTo(299.9f);
    EXPECT_EQ(ads->interstitials, 1) << "the next no sooner than 120 s later";
    RunTo(300.2f);
    EXPECT_EQ(ads->interstitials, 2);
    // The third one would be due at 300 + 120 = 420 s, so running to 500 s shows that the stop
    // works.
    M().StopPeriodic();
    RunTo(500.0f);
    EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(MediationTest, AWatchedRewardedAdPushesTheFirstInterstitialBack) {
    auto ads = AddScripted();
    M().StartPeriodic();
    RunTo(100.0f);
    Outcomes o;
    Ask("ATMAdWatch", o);
    ads->finished();
    // Watched at 100 s, the ad blocks for the default 180 s: 100 + 180 = 280.
    EXPECT_NEAR(M().InterstitialBlockTime(), 280.0f, 0.05f);
    RunTo(279.9f);
    EXPECT_EQ(ads->interstitials, 0) << "blocked until 280 s instead of 180 s";
    RunTo(280.2f);
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(MediationTest, AShorterBlockNeverShortensALongerOne) {
    // The keys are read when the manager loads, so this has to come before AddScripted(), the
    // first use of the manager in this test.
    RemoteConfigStore::Set("InterstitialCountdownSeconds", "300");
    auto ads = AddScripted();
    RunTo(0.5f);
    M().ShowInterstitial();  // at 0.5 s: blocks until 300.5 s
    ASSERT_EQ(ads->interstitials, 1);
    RunTo(70.0f);
    Outcomes o;
    Ask("Tile Ad Unlock", o);
    ads->finished();  // would end at 250 s
    // The later of the two ends is kept: 70 + 180 = 250 lies before 300.5, so the block does not
    // move.
    EXPECT_NEAR(M().InterstitialBlockTime(), 300.5f, 0.05f);
    M().ShowInterstitial();
    EXPECT_EQ(ads->interstitials, 1) << "still blocked";
}

TEST_F(MediationTest, AnInterstitialWithNoMediatorStillBlocks) {
    RunTo(1.0f);
    M().ShowInterstitial();
    // Nothing could be shown, yet the block is set from the time of the request: 1 + 120 = 121.
    EXPECT_NEAR(M().InterstitialBlockTime(), 121.0f, 0.05f);
}

TEST_F(MediationTest, EachRewardedOutcomeIsReportedOnceWithItsEvents) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing; the mediator to
        // act on is passed in.
        void (*end)(ScriptedMediator&);
        int success, fail, error;
        const char* status;
    } cases[] = {
        {"finished", [](ScriptedMediator& m) { m.finished(); }, 1, 0, 0, "Success"},
        {"skipped", [](ScriptedMediator& m) { m.skipped(); }, 0, 1, 0, "Cancel"},
        {"failed", [](ScriptedMediator& m) { m.failed(); }, 0, 0, 1, "Error"},
    };
    // One mediator serves all three cases, so each request also shows that the one before it was
    // fully finished.
    auto ads = AddScripted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        Outcomes o;
        Ask("Tile Ad Unlock", o);
        EXPECT_EQ(o.Total(), 0) << "nothing before the advertisement ends";
        c.end(*ads);
        c.end(*ads);  // a network that answers twice
        // A different outcome after the first must be ignored too: in the skipped case this late
        // "finished" must leave success at 0.
        ads->finished();
        Frames(2);
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.fail, c.fail);
        EXPECT_EQ(o.error, c.error);
        // Comparing the full list checks both the order, click before outcome, and that the
        // repeated answers sent no further report.
        EXPECT_EQ(reports, (std::vector<std::string>{"Clicked rw_Tile Ad Unlock",
                                                     std::string(c.status) + " rw_Tile Ad Unlock"}));
        EXPECT_FALSE(M().IsShowingRewarded());
    }
    EXPECT_TRUE(Log::Contains("a second outcome"));
    EXPECT_EQ(M().Tally().RewardedRequested, 3);
    // Nine callbacks were fired, three in each case, but only the first in each case may count.
    EXPECT_EQ(M().Tally().RewardedFinished + M().Tally().RewardedSkipped + M().Tally().RewardedFailed, 3);
}

TEST_F(MediationTest, NoMediatorAnswersFailedOnTheNextTick) {
    // The pass without a mediator has to come first, since one added by the other pass would stay
    // in the manager's list.
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "none available" : "none listed");
        std::shared_ptr<ScriptedMediator> ads;
        if (listed) {
            ads = AddScripted();
            ads->available = false;
        }
        reports.clear();
        Outcomes o;
        Ask("ATMAdWatch", o);
        EXPECT_EQ(o.Total(), 0) << "never inside the request";
        // The failure is put off to a later tick, so frames must pass before it can be seen.
        Frames(2);
        EXPECT_EQ(o.error, 1);
        EXPECT_EQ(o.Total(), 1);
        EXPECT_EQ(reports, (std::vector<std::string>{"Clicked rw_ATMAdWatch", "Error rw_ATMAdWatch"}));
        // The caller's button works again: the next request reaches a mediator that came back.
        if (ads) {
            ads->available = true;
            Outcomes again;
            Ask("ATMAdWatch", again);
            ads->finished();
            // The failed request must not leave the manager believing that an advertisement is
            // showing, or this one would fail as well.
            EXPECT_EQ(again.success, 1);
        }
    }
}

TEST_F(MediationTest, ARequestWhileOneIsShowingFailsAndTheFirstStillEnds) {
    auto ads = AddScripted();
    Outcomes first, second;
    Ask("ATMAdWatch", first);
    Ask("TipBoxAdWatch", second);
    Frames(2);
    EXPECT_EQ(second.error, 1);
    EXPECT_EQ(first.Total(), 0);
    // If the second request had reached the mediator, it would have replaced the stored callbacks
    // and this call would answer the wrong caller.
    ads->finished();
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(second.Total(), 1);
}

TEST_F(MediationTest, AnOutcomeAfterItsOwnerWentTouchesNothing) {
    auto ads = AddScripted();
    GameObject* owner = GameObject::Create("Caller");
    struct Caller : Component {
        TT_COMPONENT(Caller)
        int paid = 0;
    };
    Caller* caller = owner->AddComponent<Caller>();
    // The callback holds a Ref and not the bare pointer, because the component may be destroyed
    // while the advertisement runs.
    Ref<Caller> ref(caller);
    int reached = 0;
    AdManager::ShowRewarded("ATMAdWatch",
                            [ref, &reached] {
                                ++reached;
                                // Get() gives null once the owner is destroyed, so the payment is
                                // passed over.
                                if (Caller* c = ref.Get()) ++c->paid;
                            },
                            {}, {});
    Object::Destroy(owner);
    // A frame has to pass for the destruction to be carried out before the outcome arrives.
    Frames(1);
    ads->finished();
    // The manager still delivers the outcome, so it is up to each callback to check whether its
    // owner is still there.
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(M().IsShowingRewarded());
}

TEST_F(MediationTest, PacingKeysAreCheckedOnLoad) {
    struct Case {
        const char* key;
        const char* value;
        // A pointer to the getter lets one loop check every key. A zero is refused for a
        // countdown, which falls back to 120, but accepted as a start time; negative values fall
        // back to the default in each case.
        int (MediationManager::*field)() const;
        int expected;
        bool logged;
    } cases[] = {
        {"InterstitialCountdownSeconds", "45", &MediationManager::InterstitialCountdownSeconds, 45, false},
        {"InterstitialCountdownSeconds", "0", &MediationManager::InterstitialCountdownSeconds, 120, true},
        {"RewardedInterstitialCountdownSeconds", "-5",
         &MediationManager::RewardedInterstitialCountdownSeconds, 180, true},
        {"InterstitialStartTime", "0", &MediationManager::InterstitialStartTime, 0, false},
        {"InterstitialStartTime", "-1", &MediationManager::InterstitialStartTime, 180, true},
        {"BannerStartTime", "-30", &MediationManager::BannerStartTime, 30, true},
        {"BannerStartTime", "12", &MediationManager::BannerStartTime, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        World fresh;
        Log::Clear();
        // Keys left from the case before would be loaded too and could add warnings of their own.
        RemoteConfigStore::Clear();
        RemoteConfigStore::Set(c.key, c.value);
        Loop::RunFrames(fresh, 3, 1.0f / 60.0f);
        MediationManager* m = MediationManager::Instance();
        // The manager needs some frames after it is first asked for before its values are loaded.
        Loop::RunFrames(fresh, 3, 1.0f / 60.0f);
        EXPECT_TRUE(m->IsLoaded());
        EXPECT_EQ((m->*c.field)(), c.expected);
        // A refused value is warned about exactly once and an accepted one not at all.
        EXPECT_EQ(Log::Count(LogLevel::Warning), c.logged ? 1 : 0);
    }
}

TEST_F(MediationTest, TheBannerShowsAfterItsStartTimeAndTheSettingKeepsItAway) {
    auto ads = AddScripted();
    RunTo(29.9f);
    EXPECT_EQ(ads->bannersShown, 0);
    RunTo(30.2f);
    EXPECT_EQ(ads->bannersShown, 1);
    EXPECT_TRUE(M().IsBannerShown());
    // Hiding alone is not lasting: the start time has passed, so the next tick shows the banner
    // again. Only the setting below keeps it away.
    M().HideBanner();
    Frames(2);
    EXPECT_EQ(ads->bannersShown, 2) << "a hidden banner comes back on the next tick";

    M().StartPeriodic();
    M().SetBannerAndInterstitialsAllowed(false);
    EXPECT_FALSE(M().IsBannerShown());
    // One hide came from the call above and at least one more from the setting.
    EXPECT_GE(ads->bannersHidden, 2);
    // By 400 s the periodic ones due at 180 s and 300 s would both have come.
    RunTo(400.0f);
    EXPECT_EQ(ads->bannersShown, 2);
    EXPECT_EQ(ads->interstitials, 0) << "the setting keeps interstitials away too";
    Outcomes o;
    Ask("ATMAdWatch", o);
    ads->finished();
    EXPECT_EQ(o.success, 1) << "rewarded ads stay: the player asks for them";
}

TEST_F(MediationTest, MediatorsAreTriedInOrderAndDisposedTogether) {
    auto first = AddScripted();
    auto second = AddScripted();
    EXPECT_EQ(first->initialized, 1);
    first->available = false;
    Outcomes o;
    Ask("ATMAdWatch", o);
    // The stored callback is still empty, so the unavailable mediator was passed over and never
    // asked.
    EXPECT_FALSE(first->finished);
    // This stops the test here if the second mediator was not asked either, because the next line
    // calls the stored callback.
    ASSERT_TRUE(second->finished);
    second->finished();
    EXPECT_EQ(o.success, 1);
    M().DisposeAllMediators();
    // Disposal also reaches the unavailable mediator, and the manager's list is empty afterwards.
    EXPECT_EQ(first->disposed + second->disposed, 2);
    EXPECT_FALSE(M().HasMediators());
}

}  // namespace
}  // namespace tt::test
