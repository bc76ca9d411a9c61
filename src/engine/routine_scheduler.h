// RoutineScheduler: owns and resumes every started routine of one World.
// Each routine belongs to a component; the World stops a component's routines
// when the component is destroyed or its object deactivated (StopOwnedBy),
// and the scheduler also refuses to resume one whose owner is gone. Frame
// phase 4 calls RunDue (seconds, real time, frames, conditions), phase 7
// RunEndOfFrame. Start/Stop may be called from any phase, including from
// inside a routine; a routine stopped while it runs ends at its next await.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/function.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class Component;

namespace detail {

enum class RoutineWaitKind : std::uint8_t {
    None,
    Seconds,
    SecondsRealtime,
    Frames,
    Until,
    While,
    EndOfFrame
};

// One started routine: its outermost frame, the frame that is currently
// waiting (a child when routines are nested) and what it waits for.
struct RoutineTask {
    RoutineHandle root = nullptr;
    RoutineHandle leaf = nullptr;
    RoutineHandle next = nullptr;  // to resume right after the current frame suspends (child start or end)
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    // Neighbours in the owner's list of routines (slots; NO_TASK ends it), so
    // stopping one component's routines never looks at anyone else's.
    std::uint32_t ownerPrev = 0xFFFFFFFFu;
    std::uint32_t ownerNext = 0xFFFFFFFFu;
    RoutineWaitKind wait = RoutineWaitKind::None;
    double resumeAt = 0;  // clock seconds, or a frame number for frame waits
    std::int64_t armedFrame = 0;
    bool armedAtEndOfFrame = false;
    bool hasOwner = false;
    bool live = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    Func<bool()> condition;
};

}  // namespace detail

class RoutineScheduler {
public:
    static constexpr std::uint32_t NO_TASK = 0xFFFFFFFFu;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body up to its first wait before returning. Components call this
    // through Component::StartCoroutine, which checks that they are active.
    Coroutine Start(Component* owner, Routine routine);
    // Stops one routine; with an owner given, only if it belongs to that owner.
    void Stop(Coroutine c, const Component* requiredOwner = nullptr);
    void StopOwnedBy(Component* owner);
    bool IsRunning(Coroutine c) const;
    std::size_t ActiveCount() const;
    std::size_t CountOwnedBy(const Component* owner) const;
    // True while RunEndOfFrame runs: an end-of-frame wait armed now belongs to the next frame.
    bool InEndOfFramePhase() const { return inEndOfFrame; }

    // Frame phases (engine/loop).
    void RunDue();
    void RunEndOfFrame();

private:
    struct Entry {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };
    detail::RoutineTask* Lookup(Coroutine c) const;
    void Step(detail::RoutineTask* t);
    bool EvaluateCondition(detail::RoutineTask* t);
    void StopTask(detail::RoutineTask* t);
    void Release(detail::RoutineTask* t);
    void CompactIfIdle();
    void LinkToOwner(detail::RoutineTask* t);
    void UnlinkFromOwner(detail::RoutineTask* t);

    std::vector<std::unique_ptr<detail::RoutineTask>> tasks;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Entry> active;  // in start order; entries of ended tasks are compacted away between passes
    std::size_t liveCount = 0;
    int passDepth = 0;
    bool activeDirty = false;
    bool inEndOfFrame = false;
    bool shuttingDown = false;
};

}  // namespace tt
