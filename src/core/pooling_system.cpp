/*
 * Serves scene objects from per-type queues of parked instances and takes them back for reuse. The
 * first request fills the pools; Create then picks an instance through Take, clears its inPool
 * flag, parents and activates it and runs Compose, while Destroy sets the flag, runs Despose,
 * parks and hides it. poolObjects mirrors all the queues in one list, so the two must change
 * together. Under Loop an object is queued again as it is taken, not when it returns.
 */
#include "core/pooling_system.h"

#include <algorithm>

#include "core/object_lifetime.h"
#include "core/poolable.h"
#include "core/pooled_object.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt {

TT_REGISTER_COMPONENT(PoolingSystem)

namespace {

// Every IPoolable on the object itself. By index: a hook may add components.
template <void (IPoolable::*Hook)()>
void CallPoolables(GameObject* go, const PooledObject& mark) {
    if (!mark.HasPoolables()) return;
    const auto& components = go->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Components being destroyed get no hook. The size is read afresh each pass, so one added
        // by a hook is reached too.
        if (c->IsDestroyPending()) continue;
        if (auto* p = dynamic_cast<IPoolable*>(c)) (p->*Hook)();
    }
}

bool IsGone(const Ref<GameObject>& ref) {
    return !IsLasting(ref.Get());
}

// A recycled object must not carry on with its last flight.
void KillTweens(GameObject* go) {
    Tween::KillTarget(go);
    Tween::KillTarget(go->transform());
}

}  // namespace

void PoolingSystem::InstantiatePool() {
    if (initialized) return;
    // Set before the load: a failed load is not tried again, and an Init hook that calls Create
    // during the fill does not start a second one.
    initialized = true;
    const std::string file = Resources::FileNameOf(PoolCollection::PATH);
    const PoolCollection* loaded = Resources::Load<PoolCollection>(PoolCollection::PATH);
    if (!loaded) {
        Log::Error("PoolingSystem: {} could not be loaded; every pool request will fail", file);
        return;
    }
    // A copy: the fill fills in derived fields, and the cached asset must stay as authored.
    collection = *loaded;
    PoolRoot();

    std::size_t elementCount = 0;
    int instanceCount = 0;
    for (const PoolGroup& g : collection.List) {
        elementCount += g.PoolElements.size();
        for (const PoolElement& e : g.PoolElements) instanceCount += std::max(collection.CountOf(e), 0);
    }
    pools.reserve(elementCount);
    poolObjects.reserve(static_cast<std::size_t>(instanceCount));

    for (std::size_t gi = 0; gi < collection.List.size(); ++gi) {
        PoolGroup& group = collection.List[gi];
        for (std::size_t ei = 0; ei < group.PoolElements.size(); ++ei) {
            PoolElement& element = group.PoolElements[ei];
            element.absolutePath = PoolCollection::AbsolutePath(group, element);
            if (std::string problem = collection.ElementProblem(gi, ei); !problem.empty()) {
                Log::Error("{}: {}; the element is skipped", file, problem);
                continue;
            }
            Pool& pool = pools.emplace_back();
            pool.type = element.Type;
            // Indices into collection, used by ElementOf, so its lists must keep their order after
            // the fill.
            pool.group = gi;
            pool.element = ei;
            pool.targetCount = std::max(collection.CountOf(element), 0);
            pool.queue.Reserve(static_cast<std::size_t>(pool.targetCount));
            pool.instances.reserve(static_cast<std::size_t>(pool.targetCount));
            for (int i = 0; i < pool.targetCount; ++i) {
                GameObject* go = MakeInstance(pool);
                // A failure has marked the pool broken, so further attempts would give nothing;
                // the pool stays listed with what it has.
                if (!go) break;
                AddToPool(pool, go);
            }
        }
    }
}

PoolingSystem::Pool* PoolingSystem::FindPool(PoolType type) {
    for (Pool& p : pools)
        if (p.type == type) return &p;
    return nullptr;
}

const PoolingSystem::Pool* PoolingSystem::FindPool(PoolType type) const {
    for (const Pool& p : pools)
        if (p.type == type) return &p;
    return nullptr;
}

const PoolElement* PoolingSystem::FindElement(PoolType type) const {
    const Pool* pool = FindPool(type);
    return pool ? &collection.List[pool->group].PoolElements[pool->element] : nullptr;
}

int PoolingSystem::QueuedCount(PoolType type) const {
    const Pool* pool = FindPool(type);
    if (!pool) return 0;
    int n = 0;
    for (std::size_t i = 0; i < pool->queue.Size(); ++i)
        if (!IsGone(pool->queue[i])) ++n;
    return n;
}

int PoolingSystem::InstanceCount(PoolType type) const {
    const Pool* pool = FindPool(type);
    if (!pool) return 0;
    return static_cast<int>(std::count_if(pool->instances.begin(), pool->instances.end(),
                                          [](const Ref<GameObject>& r) { return !IsGone(r); }));
}

// Removes gone instances before counting, including those about to be destroyed whose mark has not
// reported yet.
int PoolingSystem::LiveInstances(Pool& pool) {
    std::erase_if(pool.instances, IsGone);
    return static_cast<int>(pool.instances.size());
}

Transform* PoolingSystem::PoolRoot() {
    if (GameObject* root = poolParentObject.Get(); IsLasting(root)) return root->transform();
    GameObject* root = GameObject::Create(POOL_PARENT_NAME);
    GameObject::DontDestroyOnLoad(root);
    poolParentObject = root;
    return root->transform();
}

// The first call loads the blueprint and keeps it in the element. A failure sets broken, which
// turns later calls into a quick null without another error line here. The caller decides whether
// to queue the result.
GameObject* PoolingSystem::MakeInstance(Pool& pool) {
    if (pool.broken) return nullptr;
    PoolElement& element = ElementOf(pool);
    if (!element.poolObject) element.poolObject = Resources::Load<Blueprint>(element.absolutePath);
    GameObject* go = element.poolObject ? Instantiate(*element.poolObject, PoolRoot()) : nullptr;
    if (!go) {
        pool.broken = true;
        Log::Error("PoolingSystem: pool {} cannot make objects from '{}'", EnumName(pool.type),
                   element.absolutePath);
        return nullptr;
    }
    PooledObject* mark = go->AddComponent<PooledObject>();
    mark->owner = this;
    mark->type = pool.type;
    mark->inPool = true;  // parked from the start
    for (const auto& c : go->Components())
        if (dynamic_cast<IPoolable*>(c.get())) mark->hasPoolables = true;
    go->SetActive(false);
    pool.instances.push_back(go);
    // Grows with the pool: at a count of 5, the sixth instance of an Extend pool makes it 6. Loop
    // and Block prune lost instances first, so a replacement leaves it unchanged.
    pool.targetCount = std::max(pool.targetCount, static_cast<int>(pool.instances.size()));
    // Room for every instance to come home, made now while the pool grows
    // rather than later when the last of them is returned in play.
    if (pool.queue.Capacity() < pool.instances.size()) pool.queue.Reserve(pool.instances.size() * 2);
    std::size_t everyInstance = 0;
    for (const Pool& p : pools) everyInstance += p.instances.size();
    if (poolObjects.capacity() < everyInstance) poolObjects.reserve(everyInstance * 2);
    // Runs last, with the object inactive, marked and listed; as inPool is already true, a hook
    // that returns the object is ignored.
    CallPoolables<&IPoolable::Init>(go, *mark);
    return go;
}

void PoolingSystem::AddToPool(Pool& pool, GameObject* go) {
    pool.queue.Push(go);
    poolObjects.push_back({go, pool.type});
}

void PoolingSystem::RemoveRep(const GameObject* go) {
    // An object is queued at most once, so its one entry is the first match.
    for (auto it = poolObjects.begin(); it != poolObjects.end(); ++it)
        if (it->go.Get() == go) {
            // Erased in place rather than swapped with the last, since PoolObjects() promises
            // entry order.
            poolObjects.erase(it);
            return;
        }
}

GameObject* PoolingSystem::Fail(PoolType type, const char* why) {
    Log::Error("PoolingSystem: no object of pool {}: {}", EnumName(type), why);
    return nullptr;
}

GameObject* PoolingSystem::Take(Pool& pool) {
    const PoolExtendMethod method = collection.ExtendMethod;
    const bool loop = method == PoolExtendMethod::Loop;
    // Instances lost with a level are made again, up to the pool's size;
    // under Loop the fresh one is served before a busy one is taken back.
    if (loop && !pool.broken && LiveInstances(pool) < pool.targetCount)
        if (GameObject* made = MakeInstance(pool)) {
            AddToPool(pool, made);
            return made;
        }
    while (!pool.queue.Empty()) {
        Ref<GameObject> front = pool.queue.Pop();
        GameObject* go = front.Get();
        // Comes before the check, so the record of a dropped object goes as well.
        RemoveRep(go);
        if (!IsLasting(go)) continue;  // destroyed while it was out, or going now
        // Back to the end at once: a queue A, B, C serves A and becomes B, C, A, so the fourth
        // request gets A even if it is still out.
        if (loop) AddToPool(pool, go);
        return go;
    }
    // Extend has no limit; the others only fill gaps. A Block pool of 3 that lost one has 2 live
    // and may make one, but with all three out the request is refused.
    const bool mayMake = method == PoolExtendMethod::Extend || LiveInstances(pool) < pool.targetCount;
    if (!mayMake)
        return Fail(pool.type,
                    loop ? "the pool has no objects to loop over" : "the pool is empty and blocked");
    GameObject* made = MakeInstance(pool);
    if (!made) return Fail(pool.type, "its blueprint cannot be built");
    if (loop) AddToPool(pool, made);
    return made;
}

// Objects that are out count as well: with 8 live and 12 asked for, 4 are made and queued. A
// failed build stops the loop, so the answer can be below count.
int PoolingSystem::Reserve(PoolType pooltype, int count) {
    InstantiatePool();
    Pool* pool = FindPool(pooltype);
    if (!pool) return 0;
    int live = LiveInstances(*pool);
    if (collection.ExtendMethod != PoolExtendMethod::Extend || live >= count) return live;
    const auto more = static_cast<std::size_t>(count - live);
    pool->queue.Reserve(pool->queue.Size() + more);
    pool->instances.reserve(static_cast<std::size_t>(count));
    poolObjects.reserve(poolObjects.size() + more);
    for (; live < count; ++live) {
        GameObject* go = MakeInstance(*pool);
        if (!go) break;
        AddToPool(*pool, go);
    }
    return live;
}

// With a null parent the object keeps its present one: the pool root when it was parked, or its
// last holder when Loop takes it while busy.
GameObject* PoolingSystem::Create(PoolType pooltype, Transform* parent) {
    InstantiatePool();
    Pool* pool = FindPool(pooltype);
    if (!pool) {
        Log::Error("PoolingSystem: no pool for type {} ({}) in {}", EnumName(pooltype),
                   static_cast<int>(pooltype), Resources::FileNameOf(PoolCollection::PATH));
        return nullptr;
    }
    GameObject* go = Take(*pool);
    if (!go) return nullptr;
    PooledObject* mark = PooledObject::Of(go);
    if (!mark) {  // someone removed the mark; without it the object could not come back
        Log::Error("PoolingSystem: '{}' of pool {} lost its pool mark; it is destroyed", go->name(),
                   EnumName(pooltype));
        Object::Destroy(go);
        // Tries again with the next object; the one being destroyed no longer counts as lasting,
        // so Take passes over it.
        return Create(pooltype, parent);
    }
    // Under Loop a busy object is taken from its holder: its flight ends here.
    if (!mark->inPool) KillTweens(go);
    // Cleared before activation and Compose, so an object handed back from within either is
    // accepted.
    mark->inPool = false;
    // Parented before it activates, so OnEnable already sees where it lives.
    if (parent) go->transform()->SetParent(parent, true);
    go->SetActive(true);
    // No Despose comes first when Loop takes a busy object, so a hook can see Compose twice in a
    // row.
    CallPoolables<&IPoolable::Compose>(go, *mark);
    return go;
}

// The mark decides where the object goes; name serves only the check and the log lines.
void PoolingSystem::Destroy(PoolType name, GameObject* poolObject) {
    InstantiatePool();
    if (!poolObject) return;
    // Going with its level this frame (its mark reads as gone too): the pool
    // makes a replacement when it needs one.
    if (!IsLasting(poolObject)) return;
    PooledObject* mark = PooledObject::Of(poolObject);
    if (!mark || mark->owner.Get() != this) {
        Log::Error("PoolingSystem: '{}' was returned to pool {} but no pool made it; it is destroyed",
                   poolObject->name(), EnumName(name));
        Object::Destroy(poolObject);
        return;
    }
    if (mark->inPool) return;  // returned twice
    if (mark->type != name)
        Log::Error("PoolingSystem: '{}' belongs to pool {} but was returned to pool {}; it goes to its own",
                   poolObject->name(), EnumName(mark->type), EnumName(name));
    Pool* pool = FindPool(mark->type);
    if (!pool) return;
    mark->inPool = true;  // first, so hooks below that return it again are ignored

    KillTweens(poolObject);
    // Runs while the object is still under its holder and not yet hidden; parking comes after.
    CallPoolables<&IPoolable::Despose>(poolObject, *mark);
    // Under Loop the object was queued again when taken; a second entry would serve it twice a
    // round and break the one-entry rule RemoveRep relies on.
    if (collection.ExtendMethod != PoolExtendMethod::Loop) {
        pool->queue.Push(poolObject);
        poolObjects.push_back({poolObject, pool->type});
    }
    Transform* t = poolObject->transform();
    t->SetParent(PoolRoot(), true);
    t->SetPosition(ParkedPosition());
    poolObject->SetActive(false);
}

// Called from the mark's OnDestroy. targetCount stays as it was, and that gap, say 4 live of 5, is
// what lets Take make a replacement.
void PoolingSystem::OnInstanceDestroyed(PooledObject& mark) {
    Pool* pool = FindPool(mark.type);
    // No pool is found once OnDestroy has cleared them, so marks that report after that are
    // ignored.
    if (!pool) return;
    const GameObject* go = mark.gameObject();
    pool->queue.RemoveIf([go](const Ref<GameObject>& r) { return r.Get() == go; });
    std::erase_if(pool->instances, [go](const Ref<GameObject>& r) { return r.Get() == go; });
    RemoveRep(go);
}

void PoolingSystem::OnDestroy() {
    // The parked objects belong to this manager; a new one fills its own pools.
    if (GameObject* root = poolParentObject.Get()) Object::Destroy(root);
    // initialized stays true, so a later Create finds no pool and logs an error instead of filling
    // again. Objects out under another parent are not destroyed with the root.
    pools.clear();
    poolObjects.clear();
}

}  // namespace tt
