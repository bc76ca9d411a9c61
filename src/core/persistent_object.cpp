/*
 * Keeps its game object alive when another scene replaces the current one.
 */
#include "core/persistent_object.h"

#include "engine/game_object.h"

namespace tt {

TT_REGISTER_COMPONENT(PersistentObject)

void PersistentObject::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace tt
