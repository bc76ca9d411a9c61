// CoroutineDispatcher: runs delayed actions and routines for code that has no
// component of its own (static services, plain objects, closures). Its one
// shared context lives on a persistent object of its own, made on first use;
// routines run there in the routine phase like any component's. A delayed
// action that touches a level object should be bound to it (the overloads
// taking an owner): it is skipped if the owner is gone when the delay ends.
// Call from any frame phase (main thread).
#pragma once
#include "engine/component.h"
#include "engine/function.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class CoroutineDispatcher : public Component {
public:
    static constexpr const char* TYPE_NAME = "CoroutineDispatcher";
    const char* TypeName() const override { return TYPE_NAME; }

    // These hide Component's members of the same names: they always use the shared context.
    static Coroutine StartCoroutine(Routine routine);
    // Runs action after delaySeconds of scaled time; a zero delay runs it on the next frame.
    static Coroutine StartCoroutine(Action action, float delaySeconds);
    // Bound to owner: skipped when owner is destroyed (or being destroyed) by then.
    // A null owner counts as already gone, so nothing is scheduled.
    static Coroutine StartCoroutine(Action action, float delaySeconds, Object* owner);
    static Coroutine ExecuteWithDelay(float delaySeconds, Action callback);
    static Coroutine ExecuteWithDelay(float delaySeconds, Action callback, Object* owner);
    static void StopCoroutine(Coroutine routine);
    // Stops every routine of the dispatcher.
    static void ShutDown();

    // The shared dispatcher, created (persistent) on first use.
    static CoroutineDispatcher* Context();

private:
    static Routine RunDelayed(float delaySeconds, Action action, Ref<Object> owner, bool bound);
};

}  // namespace tt
