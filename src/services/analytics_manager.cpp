/*
 * Packs both forms of CustomEvent into one event and passes it to Send, which logs it as JSON and
 * then keeps it in a bounded history.
 */
#include "services/analytics_manager.h"

#include <utility>

#include "engine/json.h"
#include "engine/log.h"

namespace tt {

TT_REGISTER_COMPONENT(AnalyticsManager)

void AnalyticsManager::CustomEvent(std::string_view eventName, std::string_view paramName, float value) {
    AnalyticsEvent event;
    event.Name = eventName;
    event.Parameters.Set(std::string(paramName), value);
    Send(std::move(event));
}

void AnalyticsManager::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    Send(AnalyticsEvent{std::string(eventName), parameters});
}

// An event with an empty name reaches neither the analytics line nor the history.
void AnalyticsManager::Send(AnalyticsEvent event) {
    if (event.Name.empty()) {
        Log::Error("AnalyticsManager: an event without a name was dropped");
        return;
    }
    Json line = Json::object();
    line["event"] = event.Name;
    Json& parameters = line["parameters"] = Json::object();
    for (const auto& [name, value] : event.Parameters) parameters[name] = value;
    // Names come from content (upgrade names): broken text must not stop the report.
    Log::Info("analytics {}", line.dump(-1, ' ', false, Json::error_handler_t::replace));

    // Moved only now because the JSON above reads from the event. With 64 kept, the 65th pushes
    // out the oldest.
    sent.push_back(std::move(event));
    while (sent.size() > KEPT_EVENTS) sent.pop_front();
}

}  // namespace tt
