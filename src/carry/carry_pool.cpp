#include "carry/carry_pool.h"

#include "core/pooling_system.h"
#include "engine/game_object.h"

namespace tt {

GameObject* CarryPool::Take(PoolType type, Transform* parent) {
    return PoolingSystem::Instance()->Create(type, parent);
}

void CarryPool::Give(PoolType type, GameObject* obj) {
    if (!IsAlive(obj)) return;
    // While the game shuts down the pools may already be gone.
    if (PoolingSystem::IsAvailable())
        PoolingSystem::Instance()->Destroy(type, obj);
    else
        Object::Destroy(obj);
}

}  // namespace tt
