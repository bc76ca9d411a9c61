// SimulatedClock: while one lives, Timestamp::Now() reads simulated time, the
// moment it was made plus the seconds advanced since. Headless runs use it so
// reward cool-downs, offline stamps and journal times follow the simulated
// day rather than the wall clock, and a run repeats exactly however fast the
// machine plays it. It starts no earlier than `notBefore` (when the saved
// game was last left), so a save played on by simulation never sees its own
// time run back. Destroying it gives the clock back as it was.
#pragma once
#include <cstdint>

namespace tt {

class SimulatedClock {
public:
    explicit SimulatedClock(std::int64_t notBefore = 0);
    ~SimulatedClock();
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Advance(double seconds);

private:
    std::int64_t start = 0;
    std::int64_t previousOverride = 0;
    double elapsed = 0.0;
};

}  // namespace tt
