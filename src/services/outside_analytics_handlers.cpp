/*
 * Logs at start-up that a service is switched on without its SDK, and whether its keys are set.
 * Initialize is shared, while each handler supplies its name and its own key check against the
 * current ServiceSettings.
 */
#include "services/outside_analytics_handlers.h"

#include "engine/log.h"
#include "services/service_settings.h"

namespace tt {

void SilentAnalyticsHandler::Initialize() {
    // Says whether a key is set, never what it is.
    Log::Info("analytics: {} is switched on but this build carries no {} SDK ({}); nothing is sent to it",
              ServiceName(), ServiceName(), HasKey() ? "a key is set" : "no key is set");
}

bool GameAnalyticsHandler::HasKey() const {
    const ServiceSettings& s = ServiceSettings::Current();
    // Both values are needed; one alone is logged as no key set.
    return !s.GameAnalyticsGameKey.empty() && !s.GameAnalyticsSecretKey.empty();
}

bool VostraneHandler::HasKey() const {
    return !ServiceSettings::Current().VostraneAppKey.empty();
}

bool FacebookHandler::HasKey() const {
    return !ServiceSettings::Current().FacebookAppId.empty();
}

bool FirebaseAnalyticsHandler::HasKey() const {
    return !ServiceSettings::Current().FirebaseAppId.empty();
}

}  // namespace tt
