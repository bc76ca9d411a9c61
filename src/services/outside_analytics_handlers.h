// The analytics handlers of the outside services: GameAnalytics, the
// publisher's SDK (Vostrane), Facebook and Firebase Analytics. This build
// links none of their SDKs, so each is an adapter that receives every report
// and sends nothing; its keys are settings (ServiceSettings), empty by
// default and never logged. Linking an SDK fills in one adapter's bodies.
// Stateless; owned by AnalyticsManager; main thread.
#pragma once
#include <string_view>

#include "services/ianalytics.h"

namespace tt {

// Receives everything and sends nothing; Initialize says once whether keys were set.
class SilentAnalyticsHandler : public IAnalytics {
public:
    void Initialize() override;
    void LevelStarted(int) override {}
    void LevelCompleted(int, float) override {}
    void LevelFailed(int, float) override {}
    void RewardAdSuccessEvent(std::string_view) override {}
    void RewardAdCancelEvent(std::string_view) override {}
    void RewardedAdErrorEvent(std::string_view) override {}
    void RewardedAdEvent(std::string_view) override {}
    void CustomEvent(std::string_view, std::string_view, float) override {}
    void CustomEvent(std::string_view, const AnalyticsParameters&) override {}

protected:
    virtual const char* ServiceName() const = 0;
    virtual bool HasKey() const = 0;
};

class GameAnalyticsHandler : public SilentAnalyticsHandler {
protected:
    const char* ServiceName() const override { return "GameAnalytics"; }
    bool HasKey() const override;
};

class VostraneHandler : public SilentAnalyticsHandler {
protected:
    const char* ServiceName() const override { return "Vostrane"; }
    bool HasKey() const override;
};

class FacebookHandler : public SilentAnalyticsHandler {
protected:
    const char* ServiceName() const override { return "Facebook"; }
    bool HasKey() const override;
};

class FirebaseAnalyticsHandler : public SilentAnalyticsHandler {
protected:
    const char* ServiceName() const override { return "Firebase Analytics"; }
    bool HasKey() const override;
};

}  // namespace tt
