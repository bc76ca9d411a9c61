// PriorityEventTools: reads how many listeners a plain event holds (the
// count PriorityEvent compares when it removes a listener). Static, no state;
// any phase.
#pragma once
#include <cstddef>

#include "core/priority_event.h"
#include "engine/event.h"

namespace tt::Ostravine {

class PriorityEventTools {
public:
    template <class... A>
    static std::size_t ListenerCount(const Event<A...>& e) {
        return e.ListenerCount();
    }
    template <class... A>
    static std::size_t ListenerCount(const PriorityEvent<A...>& e, PriorityLevel level) {
        return e.LevelEvent(level).ListenerCount();
    }
};

}  // namespace tt::Ostravine
