// Timestamp: whole seconds since 1970-01-01 00:00:00 UTC in a signed 64-bit
// integer, so clocks past 2038 keep counting. Differences (SecondsBetween)
// are 64-bit too: a clock set back gives a negative span, never a wrap.
// Static functions; any frame phase.
#pragma once
#include <cstdint>

namespace tt {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Timestamp {
public:
    // The last second of the year 9999: saved times beyond it are not believed.
    static constexpr std::int64_t LATEST = 253'402'300'799;

    static std::int64_t Now();
    static std::int64_t GetByDate(const DateTime& date);
    // Local wall-clock time read as if it were UTC (the rate prompt's clock).
    static std::int64_t NowLocal();
    static std::int64_t SecondsBetween(std::int64_t from, std::int64_t to) { return to - from; }
    // The saved game keeps some stamps in 32-bit slots. Read as unsigned a slot
    // holds every second from 1970 to 2106, and stamps written before 2038
    // read back unchanged; times outside that span are clamped into it.
    static std::int32_t ToSavedSlot(std::int64_t seconds);
    static std::int64_t FromSavedSlot(std::int32_t slot);
    // Tests and the debug menu may pin the clock; 0 means the real clock.
    static void SetOverride(std::int64_t secondsSinceEpoch) { overrideSeconds = secondsSinceEpoch; }
    static std::int64_t Override() { return overrideSeconds; }

private:
    static inline std::int64_t overrideSeconds = 0;
};

}  // namespace tt
