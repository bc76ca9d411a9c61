// Log: the game's error, warning and info lines. Every line goes to stderr
// (unless muted) and is kept in memory, so tests can assert on what was said.
// Lines are formatted on the stack and kept in one buffer made at the first
// line, so logging in play allocates nothing; when the buffer or the line cap
// is full the older half is dropped. A kept view lives until the next line.
// What is printed has its control characters escaped (a newline prints as
// "\n"), so outside text inside a line cannot fake another line; the kept
// line is the text as written.
// Formatting uses fmt ("{0} $" style).
#pragma once
#include <fmt/format.h>

#include <iterator>
#include <span>
#include <string_view>

namespace tt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string_view text;  // into the log's buffer
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Error, f, std::forward<A>(a)...);
    }

    // The kept lines, oldest first.
    static std::span<const LogLine> Lines();
    static bool Contains(std::string_view substring);
    static bool Contains(LogLevel level, std::string_view substring);
    static int Count(LogLevel level);
    static void Clear();
    // Muted: lines are still kept, not printed (tests, benchmarks).
    static void SetMuted(bool muted);
    // Cap on kept lines so long runs do not grow without end.
    static constexpr std::size_t MAX_KEPT_LINES = 10000;
    // Bytes of kept text; a longer line is kept cut to a quarter of it.
    static constexpr std::size_t KEPT_TEXT_BYTES = std::size_t{1} << 19;

private:
    template <class... A>
    static void Format(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer text;  // on the stack up to its inline size
        fmt::format_to(std::back_inserter(text), f, std::forward<A>(a)...);
        Write(level, std::string_view(text.data(), text.size()));
    }
};

}  // namespace tt
