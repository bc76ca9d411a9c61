// RoutineScheduler: runs the timed routines (C++20 coroutines) of every
// component. Placeholder until the routine system lands.
#pragma once

namespace tt {

class Component;

class RoutineScheduler {
public:
    void RunDue() {}
    void RunEndOfFrame() {}
    void StopOwnedBy(Component*) {}
};

}  // namespace tt
