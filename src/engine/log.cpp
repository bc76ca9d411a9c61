#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tt {

namespace {
struct LogState {
    std::vector<char> text;  // every kept line's text, back to back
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

// Drops the older half of the kept lines and moves the rest of the text to
// the front of the buffer.
void DropOlderHalf(LogState& s) {
    const std::size_t drop = std::max<std::size_t>(s.lines.size() / 2, 1);
    s.lines.erase(s.lines.begin(),
                  s.lines.begin() + static_cast<std::ptrdiff_t>(std::min(drop, s.lines.size())));
    if (s.lines.empty()) {
        s.text.clear();
        return;
    }
    const char* from = s.lines.front().text.data();
    const auto shift = static_cast<std::size_t>(from - s.text.data());
    const std::size_t kept = s.text.size() - shift;
    std::memmove(s.text.data(), from, kept);
    s.text.resize(kept);
    for (LogLine& l : s.lines) l.text = std::string_view(l.text.data() - shift, l.text.size());
}

void Keep(LogState& s, LogLevel level, std::string_view text) {
    if (s.text.capacity() < Log::KEPT_TEXT_BYTES) {
        s.text.reserve(Log::KEPT_TEXT_BYTES);
        s.lines.reserve(Log::MAX_KEPT_LINES);
    }
    while (!s.lines.empty() &&
           (s.lines.size() >= Log::MAX_KEPT_LINES || s.text.size() + text.size() > Log::KEPT_TEXT_BYTES))
        DropOlderHalf(s);
    // Within the reserved buffer: earlier views stay where they are.
    const std::size_t at = s.text.size();
    s.text.resize(at + text.size());
    std::copy(text.begin(), text.end(), s.text.begin() + static_cast<std::ptrdiff_t>(at));
    s.lines.push_back({level, std::string_view(s.text.data() + at, text.size())});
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
    Keep(s, level, text.substr(0, KEPT_TEXT_BYTES / 4));
}

std::span<const LogLine> Log::Lines() {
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
    S().text.clear();
}
void Log::SetMuted(bool muted) {
    S().muted = muted;
}

}  // namespace tt
