/*
 * Turns each record into one stamped JSON line and sends it to a file, to standard output or
 * nowhere, depending on the sink held in a single process-wide state. Both opening calls close the
 * previous sink first, and Write does nothing until one of them has succeeded. The file sink
 * tracks its own size and rotates before a line that would cross the limit.
 */
#include "services/analytics_journal.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "core/timestamp.h"
#include "engine/log.h"

namespace tt {

namespace {

enum class Sink { Closed, File, Console };

// Invariant: sink is File only while file is an open handle. Write relies on this and does not
// test file itself.
struct JournalState {
    Sink sink = Sink::Closed;
    std::FILE* file = nullptr;
    std::string path, rotatedPath;
    std::size_t bytes = 0;
    std::size_t rotateBytes = AnalyticsJournal::ROTATE_BYTES;
    std::string sessionId;
    bool writeFailureLogged = false;
};

JournalState& S() {
    static JournalState state;
    return state;
}

std::string NewSessionId() {
    static unsigned opened = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return fmt::format("{:08x}-{:08x}-{}", static_cast<std::uint32_t>(Timestamp::Now()),
                       static_cast<std::uint32_t>(ticks), ++opened);
}

bool OpenForAppend(JournalState& s) {
    s.file = std::fopen(s.path.c_str(), "ab");
    if (!s.file) return false;
    // Where an append stream starts out is up to the platform, so the seek comes before ftell.
    // Bytes left by earlier runs thus count towards the limit.
    std::fseek(s.file, 0, SEEK_END);
    const long at = std::ftell(s.file);
    s.bytes = at > 0 ? static_cast<std::size_t>(at) : 0;
    return true;
}

void Rotate(JournalState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    // On Windows rename fails when the target exists, so the older file has to go first.
    std::remove(s.rotatedPath.c_str());
    if (std::rename(s.path.c_str(), s.rotatedPath.c_str()) != 0)
        Log::Warning("analytics: could not move {} to {}; starting it afresh", s.path, s.rotatedPath);
    // After a successful rename nothing is left here to remove. After a failed one this clears the
    // full file, which would otherwise trigger a rotation on every following line.
    std::remove(s.path.c_str());
    if (!OpenForAppend(s)) {
        Log::Error("analytics: {} cannot be reopened; the journal is closed", s.path);
        s.sink = Sink::Closed;
    }
}

}  // namespace

bool AnalyticsJournal::OpenFile(const std::string& saveDir, std::size_t rotateBytes) {
    Close();
    JournalState& s = S();
    s.path = saveDir + "/" + FILE_NAME;
    s.rotatedPath = saveDir + "/" + ROTATED_FILE_NAME;
    s.rotateBytes = rotateBytes;
    if (!OpenForAppend(s)) {
        Log::Error("analytics: {} cannot be opened for writing; no analytics are recorded", s.path);
        return false;
    }
    s.sink = Sink::File;
    s.sessionId = NewSessionId();
    return true;
}

void AnalyticsJournal::OpenConsole() {
    Close();
    S().sink = Sink::Console;
    S().sessionId = NewSessionId();
}

void AnalyticsJournal::Close() {
    JournalState& s = S();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.sink = Sink::Closed;
    s.bytes = 0;
    s.writeFailureLogged = false;
}

bool AnalyticsJournal::IsOpen() {
    return S().sink != Sink::Closed;
}

const std::string& AnalyticsJournal::SessionId() {
    return S().sessionId;
}

void AnalyticsJournal::Write(const Json& record) {
    JournalState& s = S();
    if (s.sink == Sink::Closed) return;
    Json line = Json::object();
    line["time"] = Timestamp::Now();
    line["session"] = s.sessionId;
    // A record field called "time" or "session" would replace the stamp set above.
    for (auto& [key, value] : record.items()) line[key] = value;
    // Names come from content (upgrade names): broken text must not stop the record.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (s.sink == Sink::Console) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    // With the limit at 4194304, a file of 4194000 bytes and a line of 400 rotates, as 4194400 is
    // over. An empty file takes a line of any length, since rotating would gain nothing.
    if (s.bytes > 0 && s.bytes + text.size() > s.rotateBytes) {
        Rotate(s);
        if (s.sink == Sink::Closed) return;
    }
    // One write and a flush per line: a killed game leaves only whole lines and at most one torn tail.
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), s.file);
    s.bytes += written;
    if (written != text.size() || std::fflush(s.file) != 0) {
        // Reported once per opening: the flag stays set until Close clears it.
        if (!s.writeFailureLogged) Log::Error("analytics: writing {} failed (disk full?)", s.path);
        s.writeFailureLogged = true;
    }
}

}  // namespace tt
