// CoolDown: the arithmetic of a reward that waits between payouts. Times are
// whole seconds since 1970 held in 64 bits, so a finish time far ahead or a
// wait near the 32-bit limit never wraps. Plain functions; no state.
#pragma once
#include <cstdint>

namespace tt {

class CoolDown {
public:
    // Seconds left until finishTime, kept within [0, waitSeconds]: a clock
    // set back (or a finish time edited into the future) never makes the wait
    // longer than one full cool-down, a clock set forward ends it.
    static std::int64_t Remaining(std::int64_t finishTime, std::int64_t now, std::int64_t waitSeconds);
    // The finish time of a wait that starts now (a negative wait counts as 0).
    static std::int64_t FinishFrom(std::int64_t now, std::int64_t waitSeconds);
};

}  // namespace tt
