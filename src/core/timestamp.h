// Timestamp: whole seconds since 1970-01-01 00:00:00 UTC in a signed 32-bit
// integer, the form the saved game stores. Differences between timestamps are
// always taken in 64 bits (SecondsBetween) so a clock set back or a value
// near the 32-bit limit never wraps.
#pragma once
#include <cstdint>

namespace tt {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Timestamp {
public:
    static std::int32_t Now();
    static std::int32_t GetByDate(const DateTime& date);
    // Local wall-clock time read as if it were UTC (the rate prompt's clock).
    static std::int32_t NowLocal();
    static std::int64_t SecondsBetween(std::int32_t from, std::int32_t to) {
        return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    }
    // Tests and the debug menu may pin the clock; 0 means the real clock.
    static void SetOverride(std::int64_t secondsSinceEpoch) { overrideSeconds = secondsSinceEpoch; }

private:
    static std::int32_t Clamp32(std::int64_t v);
    static inline std::int64_t overrideSeconds = 0;
};

}  // namespace tt
