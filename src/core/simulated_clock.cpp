/*
 * Pins the Timestamp override while an object lives and puts the earlier value back at its end, so
 * nested clocks must end in reverse order.
 */
#include "core/simulated_clock.h"

#include <algorithm>
#include <cmath>

#include "core/timestamp.h"

namespace tt {

SimulatedClock::SimulatedClock(std::int64_t notBefore)
    : start(std::max(Timestamp::Now(), notBefore)), previousOverride(Timestamp::Override()) {
    Timestamp::SetOverride(start);
}

SimulatedClock::~SimulatedClock() {
    Timestamp::SetOverride(previousOverride);
}

void SimulatedClock::Advance(double seconds) {
    // Fractions add up in elapsed: two steps of 0.6 move the clock one second.
    if (seconds > 0) elapsed += seconds;
    Timestamp::SetOverride(start + static_cast<std::int64_t>(std::floor(elapsed)));
}

}  // namespace tt
