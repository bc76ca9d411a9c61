/*
 * Formats durations by whole-number division. The clock texts and GetMinute take seconds and pass
 * them through WholeSeconds first, while GetTotalTimeText takes minutes and picks its own unit.
 */
#include "core/time_display_utility.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace tt {

namespace {
std::int64_t WholeSeconds(double s) {
    // Zero and negative durations give 0, so an overrun count-down stays at 00:00.
    return s <= 0 ? 0 : static_cast<std::int64_t>(std::floor(s));
}
}  // namespace

std::string TimeDisplayUtility::GetClockTimeTextJustMinutes(double seconds) {
    std::int64_t s = WholeSeconds(seconds);
    return fmt::format("{:02}:{:02}", (s / 60) % 60, s % 60);
}

std::string TimeDisplayUtility::GetClockTimeText(double seconds) {
    std::int64_t s = WholeSeconds(seconds);
    // Hours wrap after a day: 90000 seconds give 01:00:00.
    return fmt::format("{:02}:{:02}:{:02}", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

int TimeDisplayUtility::GetMinute(double seconds) {
    std::int64_t s = WholeSeconds(seconds);
    return static_cast<int>(s / 60);
}

std::string TimeDisplayUtility::GetTotalTimeText(double minutes) {
    // The cast cuts off the fraction: 90 minutes give "1h".
    if (minutes >= 60) return fmt::format("{}h", static_cast<std::int64_t>(minutes / 60));
    if (minutes >= 1) return fmt::format("{}min", static_cast<std::int64_t>(minutes));
    return fmt::format("{}sec", static_cast<std::int64_t>(minutes * 60));
}

}  // namespace tt
