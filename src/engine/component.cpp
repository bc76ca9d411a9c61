#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

Component::~Component() {
    for (auto& s : subscriptions) s.Drop();
    // The World stops them before it frees a component; this only guards odd teardown orders.
    if (firstRoutine != NOT_LISTED)
        if (World* w = World::CurrentOrNull()) w->Routines().StopOwnedBy(this);
}

const std::string& Component::name() const {
    return owner->name();
}
const std::string& Component::tag() const {
    return owner->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return owner->CompareTag(t);
}

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (!owner->activeInHierarchy() || destroyPending) return;
    World& w = World::Current();
    if (value)
        w.ActivateComponent(this);
    else
        w.DeactivateComponent(this, false);
}

void Component::DropSubscriptions() {
    for (auto& s : subscriptions) s.Drop();
    subscriptions.clear();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (destroyPending) {
        // At the world's end every component goes at once; only a lone destroy is a fault.
        if (!World::Current().TearingDown())
            Log::Error("Coroutine couldn't be started because the component on '{}' is being destroyed",
                       name());
        return {};
    }
    if (!owner->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive", name());
        return {};
    }
    return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
    World::Current().Routines().Stop(routine, this);
}

void Component::StopAllCoroutines() {
    World::Current().Routines().StopOwnedBy(this);
}

void Component::RequestDestroy() {
    // Destroying the Transform destroys the object, as nothing can live without one.
    if (owner->transform() == this) {
        Object::Destroy(owner);
        return;
    }
    World::Current().QueueDestroy(this);
}

}  // namespace tt
