#include "engine/haptics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"

namespace tt {

namespace {
struct HapticsState {
    Haptics::Sink sink;
    // Patterns the log sink has written; a pattern plays on every item handed
    // over, so only its first play is news.
    std::vector<std::string> logged;
};
HapticsState& S() {
    static HapticsState s;
    return s;
}
}  // namespace

void Haptics::Play(std::string_view pattern) {
    HapticsState& s = S();
    if (s.sink) {
        s.sink(pattern);
        return;
    }
    if (std::find(s.logged.begin(), s.logged.end(), pattern) != s.logged.end()) return;
    s.logged.emplace_back(pattern);
    Log::Info("haptic: {}", pattern);
}

void Haptics::SetSink(Sink sink) {
    S().sink = std::move(sink);
    S().logged.clear();
}

}  // namespace tt
