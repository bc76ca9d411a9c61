// AnalyticsManager: the one front through which game code reports what
// happens (purchases, unlocks, finished tutorial steps, rewarded ads). Every
// report goes, unchanged and in list order, to each handler: first the
// game's own journal (JSON lines beside the save, the console on the web),
// then the outside services whose configuration flag is set, in the fixed
// order GameAnalytics, Vostrane, Facebook, Firebase. The latest custom events
// are kept so tests and the debug tools can read what was sent.
// Persistent manager (Singleton); main thread, any frame phase.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "services/ianalytics.h"

namespace tt {

struct AnalyticsEvent {
    std::string Name;
    AnalyticsParameters Parameters;
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    TT_SINGLETON(AnalyticsManager)
    // A long session keeps only this many of the latest reports in memory.
    static constexpr std::size_t KEPT_EVENTS = 64;

    void Awake() override;

    // Called by the ad mediation only, always with "rw_" + the placement.
    void RewardedAdEvent(std::string_view source);
    void RewardAdSuccessEvent(std::string_view source);
    void RewardAdCancelEvent(std::string_view source);
    void RewardedAdErrorEvent(std::string_view source);
    void CustomEvent(std::string_view eventName, std::string_view paramName, float value);
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);

    // Appends a handler (another service's adapter, a test's recorder) and initialises it.
    void AddHandler(std::unique_ptr<IAnalytics> handler);
    std::size_t HandlerCount() const { return analyticServices.size(); }

    // Oldest first.
    const std::deque<AnalyticsEvent>& SentEvents() const { return sent; }

private:
    // Nothing in the game starts, completes or fails a level through here yet.
    void LevelStarted(int level);
    void LevelCompleted(int level);
    void LevelFailed(int level);
    void Keep(AnalyticsEvent event);
    static bool Named(std::string_view eventName);

    std::vector<std::unique_ptr<IAnalytics>> analyticServices;
    float startTime = 0.0f;
    float duration = 0.0f;
    std::deque<AnalyticsEvent> sent;
};

}  // namespace tt
