#include "engine/routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace tt {

namespace {

using detail::RoutineTask;
using detail::RoutineWaitKind;

void Arm(RoutineHandle h, RoutineWaitKind kind, double resumeAt) {
    RoutineTask* t = h.promise().task;
    assert(t && "a routine awaited before it was started");
    if (!t) return;
    World& w = World::Current();
    t->wait = kind;
    t->resumeAt = resumeAt;
    t->armedFrame = w.time.frameCount;
    t->armedAtEndOfFrame = w.Routines().InEndOfFramePhase();
}

double NonNegative(float seconds) {
    return seconds > 0 ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

// The child is not resumed from here but handed to the scheduler, which
// resumes it as soon as the parent has suspended (see RoutineTask::next).
void Routine::ChildAwaiter::await_suspend(RoutineHandle parent) noexcept {
    RoutineTask* t = parent.promise().task;
    // A routine stopped while running never starts a child; the scheduler ends it when it returns.
    if (!t || t->stopped) return;
    RoutineHandle c = child.handle;
    c.promise().task = t;
    c.promise().parent = parent;
    t->leaf = c;
    t->next = c;
    t->wait = RoutineWaitKind::None;
}

void RoutinePromise::FinalAwaiter::await_suspend(RoutineHandle self) noexcept {
    RoutineTask* t = self.promise().task;
    if (!t) return;
    if (RoutineHandle parent = self.promise().parent) {
        if (t->stopped) return;
        t->leaf = parent;
        t->next = parent;
        return;
    }
    t->finished = true;
}

void RoutinePromise::unhandled_exception() noexcept {
    // Nothing may cross the frame: the whole routine (and every parent) ends here.
#if defined(__cpp_exceptions)
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
#endif
    if (task) task->stopped = true;
}

void WaitForSeconds::await_suspend(RoutineHandle h) const noexcept {
    Arm(h, RoutineWaitKind::Seconds, World::Current().time.time + NonNegative(durationSeconds));
}

void WaitForSecondsRealtime::await_suspend(RoutineHandle h) const noexcept {
    Arm(h, RoutineWaitKind::SecondsRealtime,
        World::Current().time.unscaledTime + NonNegative(durationSeconds));
}

void WaitForFrames::await_suspend(RoutineHandle h) const noexcept {
    const auto now = static_cast<double>(World::Current().time.frameCount);
    Arm(h, RoutineWaitKind::Frames, now + std::max(1, frameCount));
}

void WaitUntil::await_suspend(RoutineHandle h) noexcept {
    Arm(h, RoutineWaitKind::Until, 0);
    if (RoutineTask* t = h.promise().task) t->condition = std::move(predicate);
}

void WaitWhile::await_suspend(RoutineHandle h) noexcept {
    Arm(h, RoutineWaitKind::While, 0);
    if (RoutineTask* t = h.promise().task) t->condition = std::move(predicate);
}

void WaitForEndOfFrame::await_suspend(RoutineHandle h) const noexcept {
    Arm(h, RoutineWaitKind::EndOfFrame, 0);
}

}  // namespace tt
