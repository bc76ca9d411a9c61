// IAnalytics: one analytics service as AnalyticsManager sees it. Each handler
// turns the game's reports into its service's own event format. Handlers are
// called synchronously, in the manager's list order, on the main thread.
#pragma once
#include <string>
#include <string_view>

#include "core/ordered_map.h"

namespace tt {

// Numeric parameters by name, in the order the services receive them.
using AnalyticsParameters = OrderedMap<std::string, float>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void LevelStarted(int levelIndex) = 0;
    virtual void LevelCompleted(int levelIndex, float duration) = 0;
    virtual void LevelFailed(int levelIndex, float duration) = 0;
    virtual void RewardAdSuccessEvent(std::string_view source) = 0;
    virtual void RewardAdCancelEvent(std::string_view source) = 0;
    virtual void RewardedAdErrorEvent(std::string_view source) = 0;
    virtual void RewardedAdEvent(std::string_view source) = 0;
    virtual void CustomEvent(std::string_view eventName, std::string_view paramName, float value) = 0;
    virtual void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace tt
