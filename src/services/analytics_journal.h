// AnalyticsJournal: where the game's own record of its analytics goes. On the
// desktop it appends one JSON object per line to analytics.jsonl in the save
// folder, flushing each line so a crash loses at most the line being written,
// and moves a file that would pass 4 MB to analytics.1.jsonl (replacing the
// older one). On the web each line goes to the browser console. Closed (the
// default, --no-analytics, the setting off) it writes nothing. Every line
// carries the time stamp and the session id. Static service; main thread.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace tt {

class AnalyticsJournal {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_FILE_NAME = "analytics.1.jsonl";
    static constexpr std::size_t ROTATE_BYTES = std::size_t{4} << 20;

    // Appends to dir/analytics.jsonl; false (one log line) when it cannot be opened.
    static bool OpenFile(const std::string& saveDir, std::size_t rotateBytes = ROTATE_BYTES);
    // Every line to standard output, which the web build shows in the browser console.
    static void OpenConsole();
    static void Close();
    static bool IsOpen();
    // A new id per opening: the time and a process-local counter, never the game's random source.
    static const std::string& SessionId();

    // Adds "time" and "session" in front of the record's own fields and writes one line.
    static void Write(const Json& record);
};

}  // namespace tt
