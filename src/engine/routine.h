// Routine: a timed routine written as a C++20 coroutine. A function returning
// Routine may co_await WaitForSeconds, WaitForSecondsRealtime, WaitForFrames,
// WaitUntil, WaitWhile, WaitForEndOfFrame or another Routine (run as a child;
// the caller resumes when it completes). A Routine does nothing until a
// component starts it (Component::StartCoroutine); from then the World's
// RoutineScheduler owns its frame and resumes it in frame phase 4 (or 7 for
// end-of-frame waits). Frames come from RoutineFramePool, not the heap.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/coro.h"
#include "engine/function.h"
#include "engine/routine_frame_pool.h"

namespace tt {

class Routine;
class RoutinePromise;

namespace detail {
struct RoutineTask;
// Tag base of everything a routine may co_await besides another Routine.
struct RoutineWait {};
}  // namespace detail

using RoutineHandle = coro::coroutine_handle<RoutinePromise>;

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct Coroutine {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const Coroutine&) const = default;
};

// Write routines as functions or static members taking their parameters by
// value (or Ref<T>): a coroutine lambda's captures die with the lambda object,
// long before the routine resumes.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // True while this object still owns a body (not yet started or awaited).
    explicit operator bool() const { return static_cast<bool>(handle); }

    // Hands the frame to the scheduler.
    RoutineHandle Release() { return std::exchange(handle, nullptr); }

    class ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class RoutinePromise;
    explicit Routine(RoutineHandle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    RoutineHandle handle = nullptr;
};

// Runs a child routine inside the awaiting one; owns the child's frame until the parent moves on.
class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Routine r) : child(std::move(r)) {}
    bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
    void await_suspend(RoutineHandle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Routine child;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter(std::move(*this));
}

template <class A>
concept RoutineAwaitable = std::is_base_of_v<detail::RoutineWait, std::remove_cvref_t<A>>;

class RoutinePromise {
public:
    static void* operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) { RoutineFramePool::Free(p, bytes); }

    Routine get_return_object() noexcept { return Routine(RoutineHandle::from_promise(*this)); }
    // Lazy: the body starts when the scheduler first resumes it, inside StartCoroutine.
    coro::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(RoutineHandle self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    // Only the engine's waits and child routines may be awaited: anything else
    // would suspend the routine with nobody to resume it.
    template <RoutineAwaitable A>
    A&& await_transform(A&& a) const noexcept {
        return std::forward<A>(a);
    }
    Routine::ChildAwaiter await_transform(Routine&& child) const noexcept {
        return std::move(child).operator co_await();
    }

    detail::RoutineTask* task = nullptr;
    RoutineHandle parent = nullptr;
};

// Resumes once the scaled clock has advanced by seconds (never while timeScale is 0).
class WaitForSeconds : public detail::RoutineWait {
public:
    explicit WaitForSeconds(float seconds) : durationSeconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float durationSeconds = 0;
};

// Resumes once the real (unscaled) clock has advanced by seconds.
class WaitForSecondsRealtime : public detail::RoutineWait {
public:
    explicit WaitForSecondsRealtime(float seconds) : durationSeconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float durationSeconds = 0;
};

// Resumes in the routine phase n frames later (n below 1 counts as 1).
class WaitForFrames : public detail::RoutineWait {
public:
    explicit WaitForFrames(int frames) : frameCount(frames) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}

private:
    int frameCount = 1;
};

// Checked once per frame in the routine phase, from the next frame on.
class WaitUntil : public detail::RoutineWait {
public:
    explicit WaitUntil(Func<bool()> condition) : predicate(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) noexcept;
    void await_resume() const noexcept {}

private:
    Func<bool()> predicate;
};

class WaitWhile : public detail::RoutineWait {
public:
    explicit WaitWhile(Func<bool()> condition) : predicate(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) noexcept;
    void await_resume() const noexcept {}

private:
    Func<bool()> predicate;
};

// Resumes after LateUpdate of the current frame (of the next one when awaited at end of frame).
class WaitForEndOfFrame : public detail::RoutineWait {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace tt
