/*
 * Fans each report out to a list of handlers, which Awake fills from the configuration flags and
 * AddHandler can extend. Each handler is initialised before it can receive a report through this
 * class. Custom events are also checked for a name and, after the handlers have had them, copied
 * into a bounded history; rewarded-ad reports skip both steps.
 */
#include "services/analytics_manager.h"

#include <utility>

#include "core/configuration_service.h"
#include "engine/log.h"
#include "engine/time.h"
#include "services/journal_analytics_handler.h"
#include "services/outside_analytics_handlers.h"

namespace tt {

TT_REGISTER_COMPONENT(AnalyticsManager)

void AnalyticsManager::Awake() {
    // A list that already holds a handler is left alone, so a repeated Awake cannot register the
    // same services twice and double every report.
    if (!analyticServices.empty()) return;
    const GameConfigurations& config = ConfigurationService::Configurations();
    analyticServices.push_back(std::make_unique<JournalAnalyticsHandler>());
    if (config.GameAnalytics) analyticServices.push_back(std::make_unique<GameAnalyticsHandler>());
    if (config.Vostrane) analyticServices.push_back(std::make_unique<VostraneHandler>());
    if (config.Facebook) analyticServices.push_back(std::make_unique<FacebookHandler>());
    if (config.FirebaseAnalytics) analyticServices.push_back(std::make_unique<FirebaseAnalyticsHandler>());
    for (auto& handler : analyticServices) handler->Initialize();
}

void AnalyticsManager::AddHandler(std::unique_ptr<IAnalytics> handler) {
    if (!handler) return;
    // Initialised before it joins the list, so no report reaches a handler that is not ready. A
    // null handler is ignored above.
    handler->Initialize();
    analyticServices.push_back(std::move(handler));
}

// The four rewarded-ad reports go to the handlers only. They never pass through Keep, so
// SentEvents does not show them.
void AnalyticsManager::RewardedAdEvent(std::string_view source) {
    for (auto& h : analyticServices) h->RewardedAdEvent(source);
}

void AnalyticsManager::RewardAdSuccessEvent(std::string_view source) {
    for (auto& h : analyticServices) h->RewardAdSuccessEvent(source);
}

void AnalyticsManager::RewardAdCancelEvent(std::string_view source) {
    for (auto& h : analyticServices) h->RewardAdCancelEvent(source);
}

void AnalyticsManager::RewardedAdErrorEvent(std::string_view source) {
    for (auto& h : analyticServices) h->RewardedAdErrorEvent(source);
}

// Guards both CustomEvent overloads: an empty name is logged and reaches neither the handlers nor
// the history.
bool AnalyticsManager::Named(std::string_view eventName) {
    if (!eventName.empty()) return true;
    Log::Error("AnalyticsManager: an event without a name was dropped");
    return false;
}

void AnalyticsManager::CustomEvent(std::string_view eventName, std::string_view paramName, float value) {
    if (!Named(eventName)) return;
    for (auto& h : analyticServices) h->CustomEvent(eventName, paramName, value);
    // The single value is stored as a one-entry parameter set, so the history has the same shape
    // for both overloads.
    AnalyticsEvent event;
    event.Name = eventName;
    event.Parameters.Set(std::string(paramName), value);
    Keep(std::move(event));
}

void AnalyticsManager::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    if (!Named(eventName)) return;
    for (auto& h : analyticServices) h->CustomEvent(eventName, parameters);
    Keep(AnalyticsEvent{std::string(eventName), parameters});
}

void AnalyticsManager::LevelStarted(int level) {
    for (auto& h : analyticServices) h->LevelStarted(level);
    startTime = Time::TimeSinceStart();
}

void AnalyticsManager::LevelCompleted(int level) {
    duration = Time::TimeSinceStart() - startTime;
    for (auto& h : analyticServices) h->LevelCompleted(level, duration);
}

void AnalyticsManager::LevelFailed(int level) {
    duration = Time::TimeSinceStart() - startTime;
    for (auto& h : analyticServices) h->LevelFailed(level, duration);
}

// Appends at the back and trims from the front, which keeps the oldest-first order. With 64 events
// held, the 65th pushes out the first.
void AnalyticsManager::Keep(AnalyticsEvent event) {
    sent.push_back(std::move(event));
    while (sent.size() > KEPT_EVENTS) sent.pop_front();
}

}  // namespace tt
