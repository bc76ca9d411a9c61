// JournalAnalyticsHandler: the game's own analytics handler, first in the
// manager's list. Each report becomes one record of AnalyticsJournal: its
// kind, name and typed parameters (level events, the rewarded-ad moments with
// "ad_name" and "ad_status", custom events with their numeric parameters).
// Stateless; owned by AnalyticsManager; main thread.
#pragma once
#include "services/ianalytics.h"

namespace tt {

class JournalAnalyticsHandler : public IAnalytics {
public:
    void Initialize() override {}
    void LevelStarted(int levelIndex) override;
    void LevelCompleted(int levelIndex, float duration) override;
    void LevelFailed(int levelIndex, float duration) override;
    void RewardAdSuccessEvent(std::string_view source) override;
    void RewardAdCancelEvent(std::string_view source) override;
    void RewardedAdErrorEvent(std::string_view source) override;
    void RewardedAdEvent(std::string_view source) override;
    void CustomEvent(std::string_view eventName, std::string_view paramName, float value) override;
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
};

}  // namespace tt
