/*
 * Finds the pool mark on an object and, when a marked object is destroyed, tells its pooling
 * system to drop it from the lists.
 */
#include "core/pooled_object.h"

#include "core/pooling_system.h"
#include "engine/game_object.h"

namespace tt {

PoolingSystem* PooledObject::Owner() const {
    return owner.Get();
}

PooledObject* PooledObject::Of(const GameObject* go) {
    if (!go) return nullptr;
    const auto& components = go->Components();
    for (std::size_t i = components.size(); i-- > 1;) {  // 0 is the Transform
        Component* c = components[i].get();
        if (auto* mark = dynamic_cast<PooledObject*>(c); mark && !c->IsDestroyPending()) return mark;
    }
    return nullptr;
}

void PooledObject::OnDestroy() {
    if (PoolingSystem* system = owner.Get()) system->OnInstanceDestroyed(*this);
    // Once reset, Owner() answers null and a repeated call reports nothing.
    owner.Reset();
}

}  // namespace tt
