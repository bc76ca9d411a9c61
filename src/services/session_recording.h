// SessionRecording: the session-recording service (Smartlook) as the game
// sees it. This build links no Smartlook SDK, so the adapter records nothing;
// Setup keeps the options (frame rate, API key) and says once whether a
// usable key was set (never the key itself). CustomEvent is where rewarded
// placements and recorded moments would be sent. Static service; main thread.
#pragma once
#include <string>
#include <string_view>

namespace tt {

struct SessionRecordingOptions {
    int FrameRate = 2;
    std::string ApiKey;  // 40 lowercase hexadecimal characters, from the settings
};

class SessionRecording {
public:
    static bool IsValidApiKey(std::string_view key);
    static void Setup(const SessionRecordingOptions& options);
    static void CustomEvent(std::string_view name);
    static bool IsRecording() { return false; }
};

}  // namespace tt
