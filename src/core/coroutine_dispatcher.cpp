/*
 * Runs routines and delayed actions on one shared component. The delayed overloads wrap their
 * action in RunDelayed and pass it to the Routine overload, which reaches the host through
 * Context. Stopping goes through LiveContext instead, so it does not create a host that would have
 * nothing to stop.
 */
#include "core/coroutine_dispatcher.h"

#include "core/object_lifetime.h"
#include "engine/game_object.h"

namespace tt {

namespace {
Ref<CoroutineDispatcher>& SharedContext() {
    static Ref<CoroutineDispatcher> context;
    return context;
}

// The context, unless it (or its object) is gone or about to go.
CoroutineDispatcher* LiveContext() {
    CoroutineDispatcher* c = SharedContext().Get();
    return IsLasting(c) ? c : nullptr;
}
}  // namespace

CoroutineDispatcher* CoroutineDispatcher::Context() {
    if (CoroutineDispatcher* live = LiveContext()) return live;
    // No usable host remains here, so a new one replaces the reference; routines of an earlier
    // host are not carried over.
    Ref<CoroutineDispatcher>& shared = SharedContext();
    GameObject* host = GameObject::Create(TYPE_NAME);
    GameObject::DontDestroyOnLoad(host);
    shared = host->AddComponent<CoroutineDispatcher>();
    return shared.Get();
}

Coroutine CoroutineDispatcher::StartCoroutine(Routine routine) {
    // The qualified name reaches Component's member; the plain name would choose this static
    // overload again and recurse without end.
    return Context()->Component::StartCoroutine(std::move(routine));
}

Coroutine CoroutineDispatcher::StartCoroutine(Action action, float delaySeconds) {
    return StartCoroutine(RunDelayed(delaySeconds, std::move(action), nullptr, false));
}

Coroutine CoroutineDispatcher::StartCoroutine(Action action, float delaySeconds, Object* owner) {
    if (!IsLasting(owner)) return {};
    return StartCoroutine(RunDelayed(delaySeconds, std::move(action), owner, true));
}

Coroutine CoroutineDispatcher::ExecuteWithDelay(float delaySeconds, Action callback) {
    return StartCoroutine(std::move(callback), delaySeconds);
}

Coroutine CoroutineDispatcher::ExecuteWithDelay(float delaySeconds, Action callback, Object* owner) {
    return StartCoroutine(std::move(callback), delaySeconds, owner);
}

void CoroutineDispatcher::StopCoroutine(Coroutine routine) {
    if (CoroutineDispatcher* live = LiveContext()) live->Component::StopCoroutine(routine);
}

void CoroutineDispatcher::ShutDown() {
    if (CoroutineDispatcher* live = LiveContext()) live->StopAllCoroutines();
}

Routine CoroutineDispatcher::RunDelayed(float delaySeconds, Action action, Ref<Object> owner, bool bound) {
    co_await WaitForSeconds(delaySeconds);
    // An unbound action also has a null owner, so without the bound flag it would be skipped here
    // as if its owner had gone.
    if (bound && !IsLasting(owner.Get())) co_return;
    if (action) action();
}

}  // namespace tt
