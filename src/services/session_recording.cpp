/*
 * Checks the form of the recording key and logs whether one was usable, without ever writing the
 * key itself to the log.
 */
#include "services/session_recording.h"

#include "engine/log.h"

namespace tt {

bool SessionRecording::IsValidApiKey(std::string_view key) {
    // Capital A to F fails the test below as well, so a right-length key in capitals is reported
    // as malformed.
    if (key.size() != 40) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void SessionRecording::Setup(const SessionRecordingOptions& options) {
    if (options.ApiKey.empty()) return;  // the default: nothing to say
    if (!IsValidApiKey(options.ApiKey)) {
        Log::Warning(
            "session recording: the API key setting is not 40 lowercase hexadecimal characters; ignored");
        return;
    }
    Log::Info("session recording: a key is set but this build carries no Smartlook SDK; nothing is recorded");
}

void SessionRecording::CustomEvent(std::string_view) {
    // No SDK: nothing leaves the game.
}

}  // namespace tt
