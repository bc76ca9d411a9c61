#include "engine/log.h"

#include <cstdio>

namespace tt {

namespace {
struct LogState {
    std::vector<LogLine> lines;
    bool muted = false;
};
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = S();
    if (!s.muted) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (s.lines.size() >= MAX_KEPT_LINES) s.lines.erase(s.lines.begin(), s.lines.begin() + MAX_KEPT_LINES / 2);
    s.lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& Log::Lines() { return S().lines; }

bool Log::Contains(std::string_view sub) {
    for (auto& l : S().lines)
        if (l.text.find(sub) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view sub) {
    for (auto& l : S().lines)
        if (l.level == level && l.text.find(sub) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) {
    int n = 0;
    for (auto& l : S().lines)
        if (l.level == level) ++n;
    return n;
}

void Log::Clear() { S().lines.clear(); }
void Log::SetMuted(bool muted) { S().muted = muted; }

}  // namespace tt
