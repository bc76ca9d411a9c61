// PoolingSystem: the manager every often-made scene object comes from (money
// bales, carried goods, characters, floating texts, icons, particle effects).
// One first-in-first-out queue of parked instances per PoolType, each made
// from one blueprint of the PoolCollection asset; filled on first use and
// kept for the run under the persistent root "PoolParent". A persistent
// manager (Singleton); take and return from any frame phase, main thread.
// Steady play allocates nothing: queues and lists keep their capacity, and a
// new instance is made only when a pool under Extend runs dry.
#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "core/pool_collection.h"
#include "core/pool_type.h"
#include "core/ring_queue.h"
#include "core/singleton.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class GameObject;
class PooledObject;
class Transform;

// One object inside a pool, in the order objects entered.
struct PoolRep {
    Ref<GameObject> go;
    PoolType pt = PoolType::Undefined;
};

class PoolingSystem : public Singleton<PoolingSystem> {
public:
    TT_SINGLETON(PoolingSystem)
    static constexpr const char* POOL_PARENT_NAME = "PoolParent";
    // Where returned objects are parked (world space).
    static Vec3 ParkedPosition() { return Vec3(0.0f, 0.0f, 10.0f); }

    // Loads the collection and makes every pool's instances; runs by itself on
    // the first Create or Destroy, and only once.
    void InstantiatePool();
    bool isInitialized() const { return initialized; }

    // Takes an object of the pool, active; parent (may be null: it stays under
    // "PoolParent") receives it keeping its world position. Instances that
    // were destroyed while out (with a level) are made again: Extend grows as
    // needed, Loop and Block replace them up to the pool's size, so Block
    // still never holds more than its count. Under Loop a busy object taken
    // from its holder loses its tweens. Null, with an error line, when the
    // type has no pool or the pool is empty and may not grow.
    GameObject* Create(PoolType pooltype, Transform* parent = nullptr);
    // The component T of the taken object; an object without one is logged and
    // goes straight back to its pool.
    template <class T>
    T* Create(PoolType pooltype, Transform* parent = nullptr);

    // Makes instances until the pool has at least count of them, in or out of
    // it, so a peak known ahead (the customers a floor lets in) is built once
    // rather than mid-play. Only an Extend pool grows here; Loop and Block
    // keep their authored size. Answers the pool's live instances (0 when the
    // type has no pool).
    int Reserve(PoolType pooltype, int count);

    // Hands an object back: it is deactivated, parked under "PoolParent" at
    // ParkedPosition() and its tweens are killed. An object already in its
    // pool is ignored, a hidden one is taken back; one returned under the
    // wrong type goes to its own pool (logged); one no pool made is logged and
    // destroyed. Hides Object::Destroy inside this class.
    void Destroy(PoolType name, GameObject* poolObject);

    // ---- inspection (debug tools, tests) ----
    PoolExtendMethod ExtendMethod() const { return collection.ExtendMethod; }
    const PoolCollection& Collection() const { return collection; }
    // The element filling a pool type, or null when the collection has none.
    const PoolElement* FindElement(PoolType type) const;
    // Objects queued in the pool now (under Loop these include taken ones).
    int QueuedCount(PoolType type) const;
    // Live instances the pool has made, in or out of it.
    int InstanceCount(PoolType type) const;
    // Objects currently held in pools, in the order they entered.
    const std::vector<PoolRep>& PoolObjects() const { return poolObjects; }
    GameObject* poolParent() const { return poolParentObject.Get(); }

    void OnDestroy() override;

private:
    friend class PooledObject;
    struct Pool {
        PoolType type = PoolType::Undefined;
        std::size_t group = 0;  // where the element is in the collection
        std::size_t element = 0;
        RingQueue<Ref<GameObject>> queue;
        std::vector<Ref<GameObject>> instances;  // every instance made, pruned of dead ones when counted
        int targetCount = 0;                     // instances the pool keeps (grows under Extend)
        bool broken = false;                     // its blueprint failed: stop retrying
    };

    Pool* FindPool(PoolType type);
    const Pool* FindPool(PoolType type) const;
    PoolElement& ElementOf(const Pool& pool) {
        return collection.List[pool.group].PoolElements[pool.element];
    }
    Transform* PoolRoot();
    // Makes one instance, parked and inactive, Init() called; not queued.
    GameObject* MakeInstance(Pool& pool);
    // Queues go at the end and records its PoolRep. Its mark is left alone:
    // under Loop a busy object is queued again while it is out.
    void AddToPool(Pool& pool, GameObject* go);
    // The next object a request gets, or null (logged).
    GameObject* Take(Pool& pool);
    int LiveInstances(Pool& pool);
    void RemoveRep(const GameObject* go);
    void OnInstanceDestroyed(PooledObject& mark);
    GameObject* Fail(PoolType type, const char* why);

    bool initialized = false;
    PoolCollection collection;
    std::vector<Pool> pools;
    std::vector<PoolRep> poolObjects;
    Ref<GameObject> poolParentObject;
};

template <class T>
T* PoolingSystem::Create(PoolType pooltype, Transform* parent) {
    GameObject* go = Create(pooltype, parent);
    if (!go) return nullptr;
    if (T* component = go->GetComponent<T>()) return component;
    Log::Error("PoolingSystem: '{}' of pool {} has no {} component; it goes back to its pool", go->name(),
               EnumName(pooltype), typeid(T).name());
    Destroy(pooltype, go);
    return nullptr;
}

}  // namespace tt
