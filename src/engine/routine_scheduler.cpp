#include "engine/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/component.h"
#include "engine/world.h"

namespace tt {

using detail::RoutineTask;
using detail::RoutineWaitKind;

namespace {
// Clock sums of float frame steps drift by far less than this; it keeps
// authored durations such as 0.1 s from slipping a frame.
constexpr double TIME_EPSILON = 1e-6;
constexpr std::size_t INITIAL_CAPACITY = 256;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    tasks.reserve(INITIAL_CAPACITY);
    freeSlots.reserve(INITIAL_CAPACITY);
    active.reserve(INITIAL_CAPACITY);
}

RoutineScheduler::~RoutineScheduler() {
    shuttingDown = true;
    // Destroying a frame runs its locals' destructors, which may stop other routines.
    for (int guard = 0; guard < 8 && liveCount > 0; ++guard)
        for (std::size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i]->live && !tasks[i]->running) Release(tasks[i].get());
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineHandle h = routine.Release();
    if (!h) return {};
    if (shuttingDown) {
        h.destroy();
        return {};
    }
    std::uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(tasks.size());
        tasks.push_back(std::make_unique<RoutineTask>());
        tasks.back()->slot = slot;
        // Every slot may come back to the free list: make room now, not in steady play.
        if (freeSlots.capacity() < tasks.capacity()) freeSlots.reserve(tasks.capacity());
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    RoutineTask* t = tasks[slot].get();
    t->root = h;
    t->leaf = h;
    t->owner = owner;
    t->ownerRef = owner;
    t->hasOwner = owner != nullptr;
    t->wait = RoutineWaitKind::None;
    t->live = true;
    t->stopped = false;
    t->finished = false;
    h.promise().task = t;
    h.promise().parent = nullptr;
    LinkToOwner(t);
    ++liveCount;
    active.push_back({slot, t->generation});
    const Coroutine id{slot, t->generation};
    Step(t);
    return id;
}

RoutineTask* RoutineScheduler::Lookup(Coroutine c) const {
    if (!c || c.slot >= tasks.size()) return nullptr;
    RoutineTask* t = tasks[c.slot].get();
    return t->live && t->generation == c.generation ? t : nullptr;
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
    RoutineTask* t = Lookup(c);
    return t && !t->stopped;
}

std::size_t RoutineScheduler::ActiveCount() const {
    return liveCount;
}

std::size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
    if (!owner) return 0;
    std::size_t n = 0;
    for (std::uint32_t s = owner->firstRoutine; s != NO_TASK; s = tasks[s]->ownerNext)
        if (tasks[s]->live && !tasks[s]->stopped) ++n;
    return n;
}

void RoutineScheduler::LinkToOwner(RoutineTask* t) {
    Component* owner = t->owner;
    if (!owner) return;
    t->ownerNext = NO_TASK;
    t->ownerPrev = owner->lastRoutine;
    if (owner->lastRoutine != NO_TASK)
        tasks[owner->lastRoutine]->ownerNext = t->slot;
    else
        owner->firstRoutine = t->slot;
    owner->lastRoutine = t->slot;
}

void RoutineScheduler::UnlinkFromOwner(RoutineTask* t) {
    Component* owner = t->owner;
    if (!owner) return;
    if (t->ownerPrev != NO_TASK)
        tasks[t->ownerPrev]->ownerNext = t->ownerNext;
    else
        owner->firstRoutine = t->ownerNext;
    if (t->ownerNext != NO_TASK)
        tasks[t->ownerNext]->ownerPrev = t->ownerPrev;
    else
        owner->lastRoutine = t->ownerPrev;
    t->ownerPrev = t->ownerNext = NO_TASK;
    t->owner = nullptr;
}

void RoutineScheduler::Stop(Coroutine c, const Component* requiredOwner) {
    RoutineTask* t = Lookup(c);
    if (!t || (requiredOwner && t->owner != requiredOwner)) return;
    StopTask(t);
    CompactIfIdle();
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
    if (liveCount == 0 || !owner) return;
    ++passDepth;
    // Each turn takes the head off the list: a released frame's destructors may
    // stop (or, while the owner still runs, start) other routines of this owner.
    while (owner->firstRoutine != NO_TASK) {
        RoutineTask* t = tasks[owner->firstRoutine].get();
        if (t->running) {
            // It ends at its next await; the owner may be gone by then.
            t->stopped = true;
            UnlinkFromOwner(t);
        } else {
            Release(t);
        }
    }
    --passDepth;
    CompactIfIdle();
}

void RoutineScheduler::StopTask(RoutineTask* t) {
    // A running frame cannot be destroyed under its own feet: it ends at its next await.
    if (t->running)
        t->stopped = true;
    else
        Release(t);
}

void RoutineScheduler::Step(RoutineTask* t) {
    t->wait = RoutineWaitKind::None;
    t->condition.Reset();
    t->running = true;
    // A trampoline instead of nested resumes: children start and parents
    // continue here, so the stack stays flat however deep routines nest.
    t->next = t->leaf;
    while (RoutineHandle h = t->next) {
        t->next = nullptr;
        h.resume();
    }
    t->running = false;
    if (t->finished || t->stopped) Release(t);
}

bool RoutineScheduler::EvaluateCondition(RoutineTask* t) {
    t->running = true;
    const bool value = t->condition ? t->condition() : true;
    t->running = false;
    if (t->stopped) {
        Release(t);
        return false;
    }
    return value;
}

void RoutineScheduler::Release(RoutineTask* t) {
    RoutineHandle root = t->root;
    UnlinkFromOwner(t);
    t->root = nullptr;
    t->leaf = nullptr;
    t->next = nullptr;
    t->ownerRef.Reset();
    t->hasOwner = false;
    t->condition.Reset();
    t->wait = RoutineWaitKind::None;
    t->live = false;
    t->stopped = false;
    t->finished = false;
    if (++t->generation == 0) t->generation = 1;
    freeSlots.push_back(t->slot);
    --liveCount;
    activeDirty = true;
    // Last: the frame's destructors may start or stop other routines.
    if (root) root.destroy();
}

void RoutineScheduler::CompactIfIdle() {
    if (passDepth > 0 || !activeDirty) return;
    std::erase_if(active, [this](const Entry& e) {
        const RoutineTask* t = tasks[e.slot].get();
        return !t->live || t->generation != e.generation;
    });
    activeDirty = false;
}

void RoutineScheduler::RunDue() {
    if (liveCount == 0) return;
    const TimeState& time = World::Current().time;
    ++passDepth;
    // Routines started during this pass were already run up to their first wait.
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = active[i];
        RoutineTask* t = tasks[e.slot].get();
        if (!t->live || t->generation != e.generation || t->running) continue;
        if (t->hasOwner && !t->ownerRef) {
            Release(t);
            continue;
        }
        // A wait armed in this frame is first checked in the next one.
        if (time.frameCount <= t->armedFrame) continue;
        bool due = false;
        switch (t->wait) {
            case RoutineWaitKind::Seconds:
                due = time.time + TIME_EPSILON >= t->resumeAt;
                break;
            case RoutineWaitKind::SecondsRealtime:
                due = time.unscaledTime + TIME_EPSILON >= t->resumeAt;
                break;
            case RoutineWaitKind::Frames:
                due = static_cast<double>(time.frameCount) >= t->resumeAt;
                break;
            case RoutineWaitKind::Until:
                due = EvaluateCondition(t);
                break;
            case RoutineWaitKind::While:
                due = !EvaluateCondition(t);
                break;
            case RoutineWaitKind::EndOfFrame:
            case RoutineWaitKind::None:
                break;
        }
        if (due && t->live) Step(t);
    }
    --passDepth;
    CompactIfIdle();
}

void RoutineScheduler::RunEndOfFrame() {
    if (liveCount == 0) return;
    const TimeState& time = World::Current().time;
    ++passDepth;
    inEndOfFrame = true;
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = active[i];
        RoutineTask* t = tasks[e.slot].get();
        if (!t->live || t->generation != e.generation || t->running) continue;
        if (t->wait != RoutineWaitKind::EndOfFrame) continue;
        if (t->hasOwner && !t->ownerRef) {
            Release(t);
            continue;
        }
        if (time.frameCount > t->armedFrame || !t->armedAtEndOfFrame) Step(t);
    }
    inEndOfFrame = false;
    --passDepth;
    CompactIfIdle();
}

}  // namespace tt
