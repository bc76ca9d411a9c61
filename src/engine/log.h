// Log: the game's error, warning and info lines. Every line goes to stderr
// (unless muted) and is kept in memory, so tests can assert on what was said.
// What is printed has its control characters escaped (a newline prints as
// "\n"), so outside text inside a line cannot fake another line; the kept
// line is the text as written.
// Formatting uses fmt ("{0} $" style).
#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace tt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view substring);
    static bool Contains(LogLevel level, std::string_view substring);
    static int Count(LogLevel level);
    static void Clear();
    // Muted: lines are still kept, not printed (tests, benchmarks).
    static void SetMuted(bool muted);
    // Cap on kept lines so long runs do not grow without end.
    static constexpr std::size_t MAX_KEPT_LINES = 10000;
};

}  // namespace tt
