/*
 * Checks when coroutines resume, how they nest and what ends them, down to the release of their
 * frames. Most tests start small routines on a host component, step the world by whole frames, and
 * then read counters or logs that the routines write through raw pointers to the test's locals. A
 * routine without an end of its own must therefore be stopped, or its owner ended, before those
 * locals go away. Sentinels inside the routine bodies count destroyed frames, while the
 * scheduler's counts show which routines it still holds.
 */
#include "engine/routine.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine_frame_pool.h"
#include "engine/routine_scheduler.h"
#include "engine/time.h"
#include "harness.h"

namespace tt::test {
namespace {

// Owner for the test routines, with no behaviour of its own. The touched field gives a routine
// something to write in the host's memory.
class Host : public Component {
public:
    int touched = 0;
};

// Counts how many frames of a routine were destroyed, to prove stopped routines are cleaned up.
struct Sentinel {
    // Points to a counter outside the frame, so the count outlives it. As a local of a routine
    // body, a sentinel is destroyed both when the body finishes and when a suspended frame is torn
    // down.
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

// The co_return makes this a coroutine, one that completes without waiting.
Routine Nothing() {
    co_return;
}

enum class WaitKind { Seconds, Realtime, Frames, Until, While };

Routine AwaitOnce(WaitKind kind, float amount, std::int64_t* resumedFrame) {
    // Worked out before the wait, while StartCoroutine is still running the body, so it counts
    // from the starting frame: amount 5 started at frame 100 gives 105. The seconds kinds do not
    // use it.
    const auto untilFrame = Time::FrameCount() + static_cast<std::int64_t>(amount);
    switch (kind) {
        case WaitKind::Seconds:
            co_await WaitForSeconds(amount);
            break;
        case WaitKind::Realtime:
            co_await WaitForSecondsRealtime(amount);
            break;
        case WaitKind::Frames:
            co_await WaitForFrames(static_cast<int>(amount));
            break;
        case WaitKind::Until:
            co_await WaitUntil([untilFrame] { return Time::FrameCount() >= untilFrame; });
            break;
        case WaitKind::While:
            // The exact opposite of the Until condition, so both kinds must resume on the same
            // frame.
            co_await WaitWhile([untilFrame] { return Time::FrameCount() < untilFrame; });
            break;
    }
    *resumedFrame = Time::FrameCount();
}

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    struct Case {
        const char* label;
        WaitKind kind;
        float amount;
        float timeScale;
        int expectedFrames;  // frames after the start; -1: not within the horizon
    };
    // At a sixtieth of a second per frame, 0.5 s takes 30 frames, or 60 at half speed, and does
    // not end while the time scale is 0. Real time ignores the scale. 0.1 s must take 6 frames and
    // not slip to 7, though neither number is exact in binary. Waits of zero or less, and
    // conditions that already hold, still take one frame.
    const Case cases[] = {
        {"scaled seconds", WaitKind::Seconds, 0.5f, 1.0f, 30},
        {"scaled seconds at half speed", WaitKind::Seconds, 0.5f, 0.5f, 60},
        {"scaled seconds while paused", WaitKind::Seconds, 0.5f, 0.0f, -1},
        {"authored tenth of a second", WaitKind::Seconds, 0.1f, 1.0f, 6},
        {"zero seconds", WaitKind::Seconds, 0.0f, 1.0f, 1},
        {"zero seconds while paused", WaitKind::Seconds, 0.0f, 0.0f, 1},
        {"negative seconds", WaitKind::Seconds, -1.0f, 1.0f, 1},
        {"real time while paused", WaitKind::Realtime, 0.5f, 0.0f, 30},
        {"real time at double speed", WaitKind::Realtime, 0.5f, 2.0f, 30},
        {"zero real time", WaitKind::Realtime, 0.0f, 1.0f, 1},
        {"three frames", WaitKind::Frames, 3, 1.0f, 3},
        {"three frames while paused", WaitKind::Frames, 3, 0.0f, 3},
        {"zero frames", WaitKind::Frames, 0, 1.0f, 1},
        {"until frame five", WaitKind::Until, 5, 1.0f, 5},
        {"until already true", WaitKind::Until, 0, 1.0f, 1},
        {"while before frame five", WaitKind::While, 5, 0.0f, 5},
        {"while already false", WaitKind::While, 0, 1.0f, 1},
    };
    // Twice the longest wait expected, which is 60 frames, so a wait that runs past it counts as
    // not ending.
    constexpr int HORIZON = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Time::SetTimeScale(c.timeScale);
        Host* host = MakeHost();
        std::int64_t resumed = -1;
        // The frame count runs on from case to case, so results are measured from here.
        const std::int64_t start = Time::FrameCount();
        host->StartCoroutine(AwaitOnce(c.kind, c.amount, &resumed));
        EXPECT_EQ(resumed, -1) << "resumed inside StartCoroutine";
        for (int i = 0; i < HORIZON && resumed < 0; ++i) Frames(1);
        EXPECT_EQ(resumed < 0 ? -1 : resumed - start, c.expectedFrames);
        // In the paused case the routine is still waiting and holds a pointer to this pass's
        // resumed variable. Ending its owner, and running the frame in which the destruction
        // happens, must come before that variable goes out of scope.
        Object::Destroy(host->gameObject());
        Frames(1);
    }
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

// Logs the frame phases around the routines it starts from its first Update.
class PhaseProbe : public Component {
public:
    std::vector<std::string> journal;
    // An entry is the phase followed by the frame number, so one list shows the order both within
    // a frame and across frames.
    void Note(const char* what) { journal.push_back(what + std::to_string(Time::FrameCount())); }
    void Update() override {
        Note("update");
        // The first frame has number 1, so the routines are started once.
        if (Time::FrameCount() != 1) return;
        StartCoroutine(ZeroSeconds(this));
        StartCoroutine(EndOfFrameTwice(this));
    }
    void LateUpdate() override { Note("late"); }
    static Routine ZeroSeconds(PhaseProbe* p) {
        // A zero wait begun in Update does not resume in the same frame. It comes back in the next
        // one, after Update and before LateUpdate.
        co_await WaitForSeconds(0);
        p->Note("zero");
    }
    static Routine EndOfFrameTwice(PhaseProbe* p) {
        // Begun during Update, this wait ends later in the same frame, after LateUpdate.
        co_await WaitForEndOfFrame();
        p->Note("eof");
        // Begun when the end of the frame is already being handled, this one waits for the end of
        // the next frame and does not resume twice in one.
        co_await WaitForEndOfFrame();
        p->Note("eof");
    }
};

TEST_F(RoutineTest, ZeroWaitFromUpdateResumesNextFrameAndEndOfFrameAfterLateUpdate) {
    auto* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    Frames(3);
    // Both routines are finished after frame 2, so frame 3 has just its two phases.
    const std::vector<std::string> expected = {"update1", "late1", "eof1",    "update2", "zero2",
                                               "late2",   "eof2",  "update3", "late3"};
    EXPECT_EQ(probe->journal, expected);
}

// The two flags show which side of the wait has run.
Routine MarkAround(bool* before, bool* after) {
    *before = true;
    co_await WaitForFrames(1);
    *after = true;
}

TEST_F(RoutineTest, BodyRunsUpToItsFirstWaitWhenStarted) {
    Host* host = MakeHost();
    bool before = false, after = false;
    Coroutine c = host->StartCoroutine(MarkAround(&before, &after));
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    // The handle is valid while the routine is suspended, not just while its body runs.
    EXPECT_TRUE(world.Routines().IsRunning(c));
    Frames(1);
    EXPECT_TRUE(after);
    EXPECT_FALSE(world.Routines().IsRunning(c)) << "a finished routine's handle reads as ended";
}

Routine Leaf(std::vector<std::string>* log, int* destroyed) {
    // Outer, Middle and Leaf share one counter, so a total of 3 means that all three frames were
    // destroyed.
    Sentinel s{destroyed};
    log->push_back("leaf begin " + std::to_string(Time::FrameCount()));
    co_await WaitForFrames(2);
    log->push_back("leaf end " + std::to_string(Time::FrameCount()));
}
Routine Instant(std::vector<std::string>* log) {
    log->push_back("instant");
    co_return;
}
Routine Middle(std::vector<std::string>* log, int* destroyed) {
    Sentinel s{destroyed};
    // Awaiting a routine runs it at once up to its first wait. The parent then stays suspended
    // until the child has completed.
    co_await Leaf(log, destroyed);
    log->push_back("middle after leaf " + std::to_string(Time::FrameCount()));
    co_await WaitForFrames(1);
    log->push_back("middle end " + std::to_string(Time::FrameCount()));
}
Routine Outer(std::vector<std::string>* log, int* destroyed) {
    Sentinel s{destroyed};
    // The child finishes without waiting, so the parent goes on in the same call and no frame
    // passes.
    co_await Instant(log);
    log->push_back("outer after instant");
    co_await Middle(log, destroyed);
    log->push_back("outer end " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParentWhenTheyComplete) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    int destroyed = 0;
    host->StartCoroutine(Outer(&log, &destroyed));
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "outer after instant", "leaf begin 0"}))
        << "children start synchronously, one that never waits returns at once";
    // The leaf waits 2 frames and ends at frame 2. Middle goes on in that same frame and waits 1
    // more, so it ends at frame 3, and Outer ends with it. The fourth frame shows that nothing
    // follows.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "outer after instant", "leaf begin 0", "leaf end 2",
                                             "middle after leaf 2", "middle end 3", "outer end 3"}));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

// Just the innermost call waits; the others are suspended on their child. Starting at depth 5000
// gives 5001 frames, and those above the bottom one add one each to unwound.
Routine Dive(int depth, int* bottom, int* unwound) {
    if (depth == 0) {
        co_await WaitForFrames(1);
        ++*bottom;
        co_return;
    }
    co_await Dive(depth - 1, bottom, unwound);
    ++*unwound;
}

TEST_F(RoutineTest, ADeepChainStartsAndUnwindsWithinOneStep) {
    Host* host = MakeHost();
    int bottom = 0, unwound = 0;
    // The chain is long because resuming parents by plain recursion would use native stack for
    // each level.
    host->StartCoroutine(Dive(5000, &bottom, &unwound));
    // Nested children belong to the routine that awaits them and are not counted as active
    // routines.
    EXPECT_EQ(world.Routines().ActiveCount(), 1u);
    Frames(1);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(unwound, 5000);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentDestroysTheWaitingChildToo) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    int destroyed = 0;
    Coroutine c = host->StartCoroutine(Outer(&log, &destroyed));
    // The leaf's wait of 2 frames is half over, so all three frames are suspended when the stop
    // comes.
    Frames(1);
    host->StopCoroutine(c);
    // The frames are destroyed inside StopCoroutine, with no further frame needed.
    EXPECT_EQ(destroyed, 3) << "outer, middle and leaf frames are gone";
    Frames(5);
    // Tearing down a frame runs its destructors but not the code after the wait, so the log has
    // not grown.
    EXPECT_EQ(log.back(), "leaf begin 0");
}

// Has no end of its own: it has to be stopped, or its owner ended, before the two counters go
// away.
Routine CountForever(int* count, int* destroyed) {
    Sentinel s{destroyed};
    for (;;) {
        co_await WaitForFrames(1);
        ++*count;
    }
}

TEST_F(RoutineTest, StopByHandleOnlyStopsThatRoutineOfThatComponent) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    int countA = 0, countB = 0, destroyed = 0;
    Coroutine ca = a->StartCoroutine(CountForever(&countA, &destroyed));
    Coroutine cb = b->StartCoroutine(CountForever(&countB, &destroyed));
    Frames(2);
    a->StopCoroutine(cb);  // not a's routine
    EXPECT_TRUE(world.Routines().IsRunning(cb));
    a->StopCoroutine(ca);
    EXPECT_FALSE(world.Routines().IsRunning(ca));
    // Both routines share this counter, so 1 shows that b's frame was left alone.
    EXPECT_EQ(destroyed, 1);
    Frames(2);
    // a's routine ran for the first two frames only, b's for all four.
    EXPECT_EQ(countA, 2);
    EXPECT_EQ(countB, 4);

    // The stale handle must not reach the routine that now reuses its slot.
    int countC = 0;
    Coroutine cc = a->StartCoroutine(CountForever(&countC, &destroyed));
    // Makes sure that the slot really was reused, since the check below would prove nothing
    // otherwise. A handle needs more than its slot to tell the old routine from the new one.
    EXPECT_EQ(cc.slot, ca.slot);
    a->StopCoroutine(ca);
    // A default handle names no routine, and stopping it has no effect.
    a->StopCoroutine(Coroutine{});
    EXPECT_TRUE(world.Routines().IsRunning(cc));
    // Ends a's routine while b's keeps running.
    a->StopAllCoroutines();
    EXPECT_FALSE(world.Routines().IsRunning(cc));
    EXPECT_TRUE(world.Routines().IsRunning(cb));
    b->StopAllCoroutines();  // its frame points at this test's locals
}

Routine TouchHostLater(Host* host, int* ran, int* destroyed) {
    Sentinel s{destroyed};
    // The owner is ended after one frame, while this wait is still open.
    co_await WaitForFrames(3);
    ++host->touched;  // would be a use after free if the routine outlived its host
    ++*ran;
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    enum class Ending { DeactivateObject, DeactivateParent, DestroyObject, DestroyParent, DestroyComponent };
    const Ending endings[] = {Ending::DeactivateObject, Ending::DeactivateParent, Ending::DestroyObject,
                              Ending::DestroyParent, Ending::DestroyComponent};
    for (Ending ending : endings) {
        SCOPED_TRACE(static_cast<int>(ending));
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->transform());
        Host* host = child->AddComponent<Host>();
        // When the parent is destroyed, the raw pointer is left dangling. The reference reads as
        // empty by then, so it tells whether there is still something to clean up at the end of
        // the pass.
        Ref<GameObject> parentRef = parent;
        int ran = 0, destroyed = 0;
        host->StartCoroutine(TouchHostLater(host, &ran, &destroyed));
        // A second routine on the same host, so that ending the owner has to deal with more than
        // one.
        host->StartCoroutine(TouchHostLater(host, &ran, &destroyed));
        Frames(1);
        switch (ending) {
            case Ending::DeactivateObject:
                child->SetActive(false);
                break;
            case Ending::DeactivateParent:
                parent->SetActive(false);
                break;
            case Ending::DestroyObject:
                Object::Destroy(child);
                break;
            case Ending::DestroyParent:
                Object::Destroy(parent);
                break;
            case Ending::DestroyComponent:
                Object::Destroy(host);
                break;
        }
        Frames(1);  // deferred destruction happens at the end of this frame
        EXPECT_EQ(destroyed, 2);
        if (ending == Ending::DeactivateObject || ending == Ending::DeactivateParent) {
            // Both objects are switched on, which undoes either way of deactivating without asking
            // which one it was.
            child->SetActive(true);
            parent->SetActive(true);
        }
        // Together with the two frames before, this is well past the 3 frame wait, so a routine
        // that had survived would have run.
        Frames(4);
        EXPECT_EQ(ran, 0) << "a stopped routine never resumes, not even after reactivation";
        if (parentRef) Object::Destroy(parentRef.Get());
        Frames(1);
    }
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    Host* host = MakeHost();
    int count = 0, destroyed = 0;
    host->StartCoroutine(CountForever(&count, &destroyed));
    // Routines depend on their object being active, not on the component being enabled.
    host->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(count, 3);
    host->StopAllCoroutines();  // its frame points at this test's locals
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    Host* host = MakeHost("sleeper");
    host->gameObject()->SetActive(false);
    bool before = false, after = false;
    Coroutine c = host->StartCoroutine(MarkAround(&before, &after));
    // The handle is empty, and the body did not run even up to its first wait.
    EXPECT_FALSE(c);
    EXPECT_FALSE(before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'sleeper' is inactive"));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

// The ways in which a running routine can bring about its own end, one of them from within a wait
// condition.
enum class SelfStop { ByHandle, StopAll, DeactivateOwnObject, DestroyOwnObject, InsideCondition };

// Shared by the test and the routine, which reaches it through a pointer, so it has to outlive the
// routine.
struct SelfStopState {
    Host* host = nullptr;
    Coroutine self;
    SelfStop how = SelfStop::ByHandle;
    int afterStop = 0;
    int destroyed = 0;
};

// Called while the routine's own code is running. The scheduler therefore cannot free the frame on
// the spot and has to put that off until the routine gives up control.
void StopFromInside(SelfStopState* s) {
    switch (s->how) {
        case SelfStop::ByHandle:
            s->host->StopCoroutine(s->self);
            break;
        case SelfStop::StopAll:
        case SelfStop::InsideCondition:
            s->host->StopAllCoroutines();
            break;
        case SelfStop::DeactivateOwnObject:
            s->host->gameObject()->SetActive(false);
            break;
        case SelfStop::DestroyOwnObject:
            // Destruction is deferred, so the host is still there when this call returns.
            Object::Destroy(s->host->gameObject());
            break;
    }
}

Routine StopsItself(SelfStopState* s) {
    Sentinel sentinel{&s->destroyed};
    // StartCoroutine runs the body before it returns the handle. Without this wait, the stop by
    // handle would happen before self had been assigned.
    co_await WaitForFrames(1);
    if (s->how == SelfStop::InsideCondition) {
        co_await WaitUntil([s] {
            StopFromInside(s);
            // The condition reports that the wait is over, but the routine has just been stopped.
            // The stop has to win, so the code after the wait must not run.
            return true;
        });
    } else {
        StopFromInside(s);
        ++s->afterStop;  // the code up to the next wait still runs
        co_await WaitForSeconds(0);
        co_await Nothing();  // never reached
    }
    // Adds a large amount so that running on past the stop stands out: 101 in place of 1, or 100
    // in place of 0.
    s->afterStop += 100;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    const SelfStop hows[] = {SelfStop::ByHandle, SelfStop::StopAll, SelfStop::DeactivateOwnObject,
                             SelfStop::DestroyOwnObject, SelfStop::InsideCondition};
    for (SelfStop how : hows) {
        SCOPED_TRACE(static_cast<int>(how));
        SelfStopState s;
        s.how = how;
        s.host = MakeHost();
        s.self = s.host->StartCoroutine(StopsItself(&s));
        Frames(4);
        // A stop from the body still lets the one increment before the next wait happen. A stop
        // from the condition happens inside a wait, so nothing is counted.
        EXPECT_EQ(s.afterStop, how == SelfStop::InsideCondition ? 0 : 1);
        // Exactly one, so the frame was neither leaked nor destroyed twice.
        EXPECT_EQ(s.destroyed, 1);
        EXPECT_EQ(world.Routines().ActiveCount(), 0u);
        // In the destroyed case the host pointer is no longer valid and must not be followed.
        if (how != SelfStop::DestroyOwnObject) Object::Destroy(s.host->gameObject());
        Frames(1);
    }
}

Routine Throws() {
    // Puts the throw into a later frame, so it happens when the scheduler resumes the routine and
    // not inside StartCoroutine.
    co_await WaitForFrames(1);
    throw std::runtime_error("broken step");
}
Routine AwaitsThrower(bool* continued) {
    // The child's exception comes out of this await. Nothing catches it here, so it ends the
    // parent too.
    co_await Throws();
    *continued = true;
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeRoutineAndIsLogged) {
    Host* host = MakeHost();
    bool continued = false;
    host->StartCoroutine(AwaitsThrower(&continued));
    // Must return normally: the exception is logged and does not escape from the frame loop.
    Frames(3);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "broken step"));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

Routine ShortLived(int frames, int* finished) {
    co_await WaitForFrames(frames);
    // Adds a second, short frame to each routine, so nested frames are part of the block count
    // too.
    co_await Nothing();
    ++*finished;
}

TEST_F(RoutineTest, ManyRoutinesStartedAndFinishedLeaveNothingBehind) {
    // The pool is static and may already hold live blocks, so later counts are compared with this
    // one and not with zero.
    const std::size_t baseline = RoutineFramePool::LiveBlocks();
    Host* host = MakeHost();
    int finished = 0;
    for (int frame = 0; frame < 50; ++frame) {
        // The waits run from 1 to 7 frames, so routines from several rounds overlap and finish in
        // a different order from the one they started in.
        for (int i = 0; i < 40; ++i) host->StartCoroutine(ShortLived(1 + (i % 7), &finished));
        Frames(1);
    }
    // More than the longest wait of 7 frames, so the last round has finished as well.
    Frames(10);
    EXPECT_EQ(finished, 50 * 40);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), baseline);

    // A world torn down with routines still waiting frees their frames as well.
    int destroyed = 0, count = 0;
    {
        World inner;
        // While inner exists, new objects belong to it, so its routines end when it does.
        Host* h = GameObject::Create("inner")->AddComponent<Host>();
        for (int i = 0; i < 20; ++i) h->StartCoroutine(CountForever(&count, &destroyed));
        Loop::RunFrames(inner, 2);
    }
    // The 20 frames were destroyed in inner's destructor. The counters are declared outside the
    // block because the sentinels still write to them at that point.
    EXPECT_EQ(destroyed, 20);
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), baseline);
}

// Stops a sibling routine of the same owner when its frame is destroyed.
struct StopsSibling {
    Component* owner;
    // A pointer to the handle, because the sibling is started later and its handle is filled in
    // then.
    Coroutine* sibling;
    int* destroyed;
    ~StopsSibling() {
        // Runs while the scheduler is in the middle of ending this owner's routines, so the stop
        // re-enters it. The owner must still be alive at this moment.
        owner->StopCoroutine(*sibling);
        ++*destroyed;
    }
};
Routine WaitsThenStopsSibling(Component* owner, Coroutine* sibling, int* destroyed) {
    StopsSibling guard{owner, sibling, destroyed};
    // Far longer than the test runs, so the guard goes off when the frame is torn down and not
    // because the body finished.
    co_await WaitForSeconds(100.0f);
}
Routine WaitsLong(int* destroyed) {
    Sentinel s{destroyed};
    co_await WaitForSeconds(100.0f);
}

// Routines of several owners started interleaved: ending one owner's ends
// exactly its own, however they were started, and a frame whose destructor
// stops a sibling of the same owner leaves nothing half-stopped.
TEST_F(RoutineTest, EndingOneOwnerEndsExactlyItsRoutines) {
    struct Case {
        const char* name;
        int perOwner;
        bool siblingStopper;
        bool deactivate;  // else destroy the component
    };
    const Case cases[] = {
        {"one each, deactivated", 1, false, true},
        {"three each, deactivated", 3, false, true},
        {"three each, destroyed", 3, false, false},
        {"a frame stops its sibling, deactivated", 3, true, true},
        {"a frame stops its sibling, destroyed", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle host is the one that is ended; its neighbours show whether others are
        // affected.
        Host* hosts[3] = {MakeHost(), MakeHost(), MakeHost()};
        // Host 1 may lose its component alone: its object is kept here.
        GameObject* objects[3] = {hosts[0]->gameObject(), hosts[1]->gameObject(), hosts[2]->gameObject()};
        int destroyed[3] = {0, 0, 0};
        Coroutine siblings[3];
        // The hosts are the inner loop, so routines start in the order 0, 1, 2, 0, 1, 2 and those
        // of one owner are not next to each other.
        for (int i = 0; i < c.perOwner; ++i)
            for (int h = 0; h < 3; ++h) {
                // The owner's first routine is the one that stops a sibling. With three per owner,
                // the second is a plain one and the third is the sibling, whose handle is stored
                // below.
                if (c.siblingStopper && i == 0) {
                    hosts[h]->StartCoroutine(WaitsThenStopsSibling(hosts[h], &siblings[h], &destroyed[h]));
                } else {
                    Coroutine r = hosts[h]->StartCoroutine(WaitsLong(&destroyed[h]));
                    if (i == c.perOwner - 1) siblings[h] = r;
                }
            }
        Frames(1);
        for (Host* h : hosts)
            EXPECT_EQ(world.Routines().CountOwnedBy(h), static_cast<std::size_t>(c.perOwner));
        if (c.deactivate)
            hosts[1]->gameObject()->SetActive(false);
        else
            Object::Destroy(hosts[1]);
        Frames(1);
        // An exact count: a sibling that is stopped from a destructor and also reached by the
        // scheduler must be destroyed once, not twice and not skipped.
        EXPECT_EQ(destroyed[1], c.perOwner);
        EXPECT_EQ(destroyed[0], 0);
        EXPECT_EQ(destroyed[2], 0);
        EXPECT_EQ(world.Routines().CountOwnedBy(hosts[0]), static_cast<std::size_t>(c.perOwner));
        EXPECT_EQ(world.Routines().CountOwnedBy(hosts[2]), static_cast<std::size_t>(c.perOwner));
        // Two owners are left, so three routines each make 6.
        EXPECT_EQ(world.Routines().ActiveCount(), static_cast<std::size_t>(2 * c.perOwner));
        // In the other cases the component itself is gone and cannot be asked or used again.
        if (c.deactivate) {
            EXPECT_EQ(world.Routines().CountOwnedBy(hosts[1]), 0u);
            // The owner's list starts empty again: a new routine is its only one.
            hosts[1]->gameObject()->SetActive(true);
            int again = 0;
            hosts[1]->StartCoroutine(WaitsLong(&again));
            EXPECT_EQ(world.Routines().CountOwnedBy(hosts[1]), 1u);
            // The new routine points to a variable of this block, so it has to end before the
            // block does.
            hosts[1]->StopAllCoroutines();
            EXPECT_EQ(again, 1);
        }
        // Takes the same cases through a direct stop, including the destructor that stops a
        // sibling, and must leave host 2 as it was.
        hosts[0]->StopAllCoroutines();
        EXPECT_EQ(destroyed[0], c.perOwner);
        EXPECT_EQ(world.Routines().CountOwnedBy(hosts[2]), static_cast<std::size_t>(c.perOwner));
        // Host 2 still has its routines. Destroying its object ends them in the next frame, while
        // the counters they write to are still in scope.
        for (GameObject* go : objects) Object::Destroy(go);
        Frames(1);
        EXPECT_EQ(destroyed[2], c.perOwner);
        EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    }
}

}  // namespace
}  // namespace tt::test
