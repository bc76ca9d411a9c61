/*
 * Turns each analytics report into one JSON object and hands it to AnalyticsJournal::Write. The
 * public methods only pick the event name or status; the helpers above them build the three record
 * shapes, told apart by "kind". Each path asks IsOpen before building anything, so a closed
 * journal drops the report at little cost.
 */
#include "services/journal_analytics_handler.h"

#include <string>

#include "engine/json.h"
#include "services/analytics_consts.h"
#include "services/analytics_journal.h"

namespace tt {

namespace {

// A null duration leaves the field out instead of writing 0, so a started level can't be mistaken
// for one that ended after 0 seconds. The pointer is read only during the call, so callers may
// pass the address of a parameter.
void Level(const char* kind, int level, const float* duration) {
    if (!AnalyticsJournal::IsOpen()) return;
    Json record = Json::object();
    record["kind"] = "level";
    record["event"] = kind;
    record[AnalyticsConsts::LEVEL_PARAMETER] = level;
    if (duration) record[AnalyticsConsts::LEVEL_DURATION_PARAMETER] = *duration;
    AnalyticsJournal::Write(record);
}

// All four rewarded moments share one event name, and only the status separates them. The source
// is stored as it arrives, with no prefix added or removed.
void Rewarded(std::string_view source, const char* status) {
    if (!AnalyticsJournal::IsOpen()) return;
    Json record = Json::object();
    record["kind"] = "rewarded";
    record["event"] = AnalyticsConsts::REWARDED_AD;
    record[AnalyticsConsts::AD_NAME] = std::string(source);
    record[AnalyticsConsts::AD_STATUS] = status;
    AnalyticsJournal::Write(record);
}

Json CustomRecord(std::string_view eventName) {
    Json record = Json::object();
    record["kind"] = "custom";
    record["event"] = std::string(eventName);
    // Created even when nothing follows, so an event without parameters still carries an empty
    // object. Callers check IsOpen first, as this helper does not.
    record["parameters"] = Json::object();
    return record;
}

}  // namespace

void JournalAnalyticsHandler::LevelStarted(int levelIndex) {
    Level(AnalyticsConsts::LEVEL_STARTED, levelIndex, nullptr);
}
void JournalAnalyticsHandler::LevelCompleted(int levelIndex, float duration) {
    Level(AnalyticsConsts::LEVEL_COMPLETED, levelIndex, &duration);
}
void JournalAnalyticsHandler::LevelFailed(int levelIndex, float duration) {
    Level(AnalyticsConsts::LEVEL_FAILED, levelIndex, &duration);
}

void JournalAnalyticsHandler::RewardedAdEvent(std::string_view source) {
    Rewarded(source, AnalyticsConsts::STATUS_CLICKED);
}
void JournalAnalyticsHandler::RewardAdSuccessEvent(std::string_view source) {
    Rewarded(source, AnalyticsConsts::STATUS_SUCCESS);
}
void JournalAnalyticsHandler::RewardAdCancelEvent(std::string_view source) {
    Rewarded(source, AnalyticsConsts::STATUS_CANCEL);
}
void JournalAnalyticsHandler::RewardedAdErrorEvent(std::string_view source) {
    Rewarded(source, AnalyticsConsts::STATUS_ERROR);
}

void JournalAnalyticsHandler::CustomEvent(std::string_view eventName, std::string_view paramName,
                                          float value) {
    if (!AnalyticsJournal::IsOpen()) return;
    Json record = CustomRecord(eventName);
    // A single parameter takes the same shape as a map: event "a" with "b" = 3 gives "parameters":
    // {"b": 3}.
    record["parameters"][std::string(paramName)] = value;
    AnalyticsJournal::Write(record);
}

void JournalAnalyticsHandler::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    if (!AnalyticsJournal::IsOpen()) return;
    Json record = CustomRecord(eventName);
    for (const auto& [name, value] : parameters) record["parameters"][name] = value;
    AnalyticsJournal::Write(record);
}

}  // namespace tt
