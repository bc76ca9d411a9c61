// AnalyticsManager: the one front through which game code reports what
// happens (purchases, unlocks, finished tutorial steps) to the analytics
// services. Until those services are wired in, every report is written as one
// log line, `analytics {"event":...,"parameters":{...}}`, and the latest ones
// are kept so tests and the debug tools can read what was sent. Callers only
// use CustomEvent: the services' fan-out replaces the body of Send.
// Persistent manager (Singleton); main thread, any frame phase.
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "core/ordered_map.h"
#include "core/singleton.h"

namespace tt {

// Numeric parameters by name, in the order the services receive them.
using AnalyticsParameters = OrderedMap<std::string, float>;

struct AnalyticsEvent {
    std::string Name;
    AnalyticsParameters Parameters;
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    TT_SINGLETON(AnalyticsManager)
    // A long session keeps only this many of the latest reports in memory.
    static constexpr std::size_t KEPT_EVENTS = 64;

    void CustomEvent(std::string_view eventName, std::string_view paramName, float value);
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);

    // Oldest first.
    const std::deque<AnalyticsEvent>& SentEvents() const { return sent; }

private:
    void Send(AnalyticsEvent event);

    std::deque<AnalyticsEvent> sent;
};

}  // namespace tt
