/*
 * Supplies the current time in UTC and local form, turns calendar dates into seconds, and packs
 * seconds into 32-bit slots. Now and NowLocal both honour the shared override before asking the
 * system clock.
 */
#include "core/timestamp.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace tt {

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, so the result is day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::int64_t Timestamp::Now() {
    if (overrideSeconds != 0) return overrideSeconds;
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Timestamp::GetByDate(const DateTime& d) {
    std::int64_t days = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
    return days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

std::int32_t Timestamp::ToSavedSlot(std::int64_t seconds) {
    // A time of 3000000000 is stored as the negative -1294967296; FromSavedSlot restores it.
    const auto clamped = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
    return static_cast<std::int32_t>(clamped);
}

std::int64_t Timestamp::FromSavedSlot(std::int32_t slot) {
    // Without the unsigned step a negative slot would widen to a negative time.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(slot));
}

std::int64_t Timestamp::NowLocal() {
    std::time_t t = overrideSeconds != 0 ? static_cast<std::time_t>(overrideSeconds) : std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return GetByDate(
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

}  // namespace tt
