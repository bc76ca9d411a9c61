// ServiceSettings: the player's and the publisher's switches for outside
// services, read once at start from settings.json beside the saved game (a
// missing file keeps the defaults; a broken one logs one line and keeps them).
// Keys of outside services live here: empty by default, never logged, never
// built in. --no-analytics overrides Analytics. Static service; main thread.
#pragma once
#include <string>

#include "engine/reflector.h"
#include "services/ad_outcome.h"

namespace tt {

struct ServiceSettings {
    static constexpr const char* FILE_NAME = "settings.json";

    bool Analytics = true;
    // Off: no banner and no interstitial (rewarded ads stay: the player asks for them).
    bool BannerAndInterstitials = true;
    std::string SmartlookApiKey;
    std::string GameAnalyticsGameKey;
    std::string GameAnalyticsSecretKey;
    std::string FacebookAppId;
    std::string FirebaseAppId;
    std::string VostraneAppKey;
    std::string AppLovinSdkKey;
    std::string AdjustAppToken;
    // From the command line only (--ad-outcome), never from the file.
    AdScript HouseAdScript = AdScript::Player;

    void Reflect(Reflector& r) {
        r.Field("Analytics", Analytics);
        r.Field("BannerAndInterstitials", BannerAndInterstitials);
        r.Field("SmartlookApiKey", SmartlookApiKey);
        r.Field("GameAnalyticsGameKey", GameAnalyticsGameKey);
        r.Field("GameAnalyticsSecretKey", GameAnalyticsSecretKey);
        r.Field("FacebookAppId", FacebookAppId);
        r.Field("FirebaseAppId", FirebaseAppId);
        r.Field("VostraneAppKey", VostraneAppKey);
        r.Field("AppLovinSdkKey", AppLovinSdkKey);
        r.Field("AdjustAppToken", AdjustAppToken);
    }

    static ServiceSettings& Current();
    // Replaces Current() with the file's values (defaults where it is silent).
    static void LoadFile(const std::string& path);
    static void Reset() { Current() = ServiceSettings{}; }
};

}  // namespace tt
