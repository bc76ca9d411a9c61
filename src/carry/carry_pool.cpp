#include "carry/carry_pool.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace tt {

// Until the object pools land, taken objects cannot be made and returned ones are destroyed.
GameObject* CarryPool::Take(PoolType type, Transform*) {
    Log::Error("CarryPool: no pool for {}", EnumName(type));
    return nullptr;
}

void CarryPool::Give(PoolType, GameObject* obj) {
    if (IsAlive(obj)) Object::Destroy(obj);
}

}  // namespace tt
