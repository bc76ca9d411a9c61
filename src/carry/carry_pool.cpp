#include "carry/carry_pool.h"

#include "core/pooled_object.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"

namespace tt {

GameObject* CarryPool::Take(PoolType type, Transform* parent) {
    return PoolingSystem::Instance()->Create(type, parent);
}

void CarryPool::Give(PoolType type, GameObject* obj) {
    if (!IsAlive(obj)) return;
    // A carried item may show another look than its carry type (a shirt
    // taken off a rack keeps its hanger): it goes home to the pool it came from.
    if (const PooledObject* mark = obj->GetComponent<PooledObject>()) type = mark->Type();
    // While the game shuts down the pools may already be gone.
    if (PoolingSystem::IsAvailable())
        PoolingSystem::Instance()->Destroy(type, obj);
    else
        Object::Destroy(obj);
}

}  // namespace tt
