// CarryPool: where the carry family takes and returns the pooled scene
// objects of carried items and stack nodes. One seam so every removal path
// hands its object back the same way. Static; main thread, any phase.
#pragma once
#include "core/pool_type.h"

namespace tt {

class GameObject;
class Transform;

class CarryPool {
public:
    // Null (logged) when the pool cannot give one.
    static GameObject* Take(PoolType type, Transform* parent);
    // A dead or null object is ignored.
    static void Give(PoolType type, GameObject* obj);
};

}  // namespace tt
