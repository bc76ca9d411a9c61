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

// Lines carry outside text (save keys, file contents, remote values): a
// newline in one must not print as a second, made-up line, nor an escape
// sequence drive the terminal. Control characters print as escapes; the
// kept line stays as it was said.
void PrintEscaped(std::FILE* out, std::string_view text) {
    std::size_t start = 0;
    auto flush = [&](std::size_t end) { std::fwrite(text.data() + start, 1, end - start, out); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;  // U+0080..U+009F in UTF-8
        if (c >= 0x20 && c != 0x7F && !c1) continue;
        flush(i);
        if (c == '\n') {
            std::fputs("\\n", out);
        } else if (c == '\r') {
            std::fputs("\\r", out);
        } else if (c == '\t') {
            std::fputs("\\t", out);
        } else if (c1) {
            std::fprintf(out, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            std::fprintf(out, "\\x%02x", c);
        }
        start = i + 1;
    }
    flush(text.size());
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = S();
    if (!s.muted) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fputs(prefix, stderr);
        PrintEscaped(stderr, text);
        std::fputc('\n', stderr);
    }
    if (s.lines.size() >= MAX_KEPT_LINES)
        s.lines.erase(s.lines.begin(), s.lines.begin() + MAX_KEPT_LINES / 2);
    s.lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& Log::Lines() {
    return S().lines;
}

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

void Log::Clear() {
    S().lines.clear();
}
void Log::SetMuted(bool muted) {
    S().muted = muted;
}

}  // namespace tt
