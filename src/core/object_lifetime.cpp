/*
 * Finds the GameObject behind an object, then checks it and each transform ancestor for a pending
 * destroy.
 */
#include "core/object_lifetime.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

bool IsLasting(const Object* obj) {
    if (!IsAlive(obj)) return false;
    const GameObject* go = dynamic_cast<const GameObject*>(obj);
    if (!go) {
        const auto* c = dynamic_cast<const Component*>(obj);
        // Objects outside the scene hierarchy have no ancestors to check.
        if (!c) return true;
        go = c->gameObject();
    }
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return false;
    return true;
}

}  // namespace tt
