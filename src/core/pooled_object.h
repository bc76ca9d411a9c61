// PooledObject: the mark PoolingSystem adds to every instance it makes: the
// pool type the instance belongs to and whether it sits in its pool now.
// Returns are judged by this mark, not by the active flag, because callers
// often hide an object before handing it back. Lives as long as its object;
// when the object is destroyed (say with a level it was parented to) the mark
// tells its pool, which replaces the instance when it next needs one. Added in
// code only (not a blueprint component); read from any phase.
#pragma once
#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/object.h"

namespace tt {

class PoolingSystem;

class PooledObject final : public Component {
public:
    PoolType Type() const { return type; }
    bool IsInPool() const { return inPool; }
    // An IPoolable was on the object when it was made (its hooks are called).
    bool HasPoolables() const { return hasPoolables; }
    // The pooling system that made the instance (null once it is gone).
    PoolingSystem* Owner() const;
    // The mark on go, or null. Searched from the last component, where it was
    // added, so the common lookup costs one cast.
    static PooledObject* Of(const GameObject* go);

    void OnDestroy() override;

private:
    friend class PoolingSystem;
    Ref<PoolingSystem> owner;
    PoolType type = PoolType::Undefined;
    bool inPool = false;
    bool hasPoolables = false;
};

}  // namespace tt
