// LogOnce: a latch for a condition that can hold frame after frame (an empty
// stack, a missing panel, a station that cannot start). The first line of a
// cause is written; the same cause stays quiet until its owner calls Clear()
// because the condition went away, so the next time it happens is news again.
// Owned by value by the component that checks the condition; main thread.
#pragma once
#include "engine/log.h"

namespace tt {

class LogOnce {
public:
    template <class... A>
    void Info(fmt::format_string<A...> f, A&&... a) {
        if (Latch()) Log::Info(f, std::forward<A>(a)...);
    }
    template <class... A>
    void Warning(fmt::format_string<A...> f, A&&... a) {
        if (Latch()) Log::Warning(f, std::forward<A>(a)...);
    }
    template <class... A>
    void Error(fmt::format_string<A...> f, A&&... a) {
        if (Latch()) Log::Error(f, std::forward<A>(a)...);
    }
    // The cause went away: its next occurrence is logged again.
    void Clear() { latched = false; }
    bool Latched() const { return latched; }

private:
    // True the first time after construction or Clear().
    bool Latch() {
        if (latched) return false;
        latched = true;
        return true;
    }
    bool latched = false;
};

}  // namespace tt
