#include "engine/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

namespace {

constexpr std::uint8_t HAS_BODY = 1;
constexpr std::uint8_t IS_TRIGGER = 2;
// Enough for a busy floor; the vectors still grow if a level needs more.
constexpr std::size_t RESERVED_COLLIDERS = 1024;
constexpr std::size_t RESERVED_PAIRS = 1024;

// True when the object (or an ancestor) goes away at the end of this frame.
bool IsGoing(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    colliders.reserve(RESERVED_COLLIDERS);
    sweep.reserve(RESERVED_COLLIDERS);
    bodyProxies.reserve(RESERVED_COLLIDERS);
    staticProxies.reserve(RESERVED_COLLIDERS);
    bodies.reserve(RESERVED_COLLIDERS);
    active.reserve(RESERVED_PAIRS);
    current.reserve(RESERVED_PAIRS);
    exitKeys.reserve(RESERVED_PAIRS);
    enterPairs.reserve(RESERVED_PAIRS);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider* a, Collider* b) {
    if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
    return {(static_cast<std::uint64_t>(a->InstanceId()) << 32) | b->InstanceId(), a, b};
}

void PhysicsWorld::Register(Collider* c) {
    if (c->registered) return;
    c->registered = true;
    // Whatever changed while it was off, it starts from its shape as it is now.
    c->shapeKept = false;
    c->CurrentShape();
    colliders.push_back(c);
    sweep.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->registered) return;
    c->registered = false;
    colliders.erase(std::find(colliders.begin(), colliders.end(), c));
    sweep.erase(std::find(sweep.begin(), sweep.end(), c));
    // The object keeps hearing about its own collider only while it stays alive and active.
    const bool selfHears = c->gameObject()->activeInHierarchy() && !IsGoing(c->gameObject());
    // One pair at a time: an exit handler may disable further colliders, which edits the list.
    for (;;) {
        auto it =
            std::find_if(active.begin(), active.end(), [c](const Pair& p) { return p.a == c || p.b == c; });
        if (it == active.end()) break;
        Pair p = *it;
        active.erase(it);
        Collider* other = p.a == c ? p.b : p.a;
        SendTrigger(other, c, false);
        if (selfHears) SendTrigger(c, other, false);
    }
}

void PhysicsWorld::Register(Rigidbody* rb) {
    bodies.push_back(rb);
    ++bodyEpoch;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    auto it = std::find(bodies.begin(), bodies.end(), rb);
    if (it == bodies.end()) return;
    bodies.erase(it);
    ++bodyEpoch;
}

void PhysicsWorld::FixedStep() {
    const float dt = World::Current().time.fixedDeltaTime;
    for (Rigidbody* rb : bodies) rb->Integrate(dt, Gravity);

    RefreshShapes();
    FindOverlaps();

    // Diff this step's overlaps against the touching set (both sorted by key).
    exitKeys.clear();
    enterPairs.clear();
    std::size_t i = 0, j = 0;
    while (i < active.size() || j < current.size()) {
        if (j == current.size() || (i < active.size() && active[i].key < current[j].key)) {
            exitKeys.push_back(active[i++].key);
        } else if (i == active.size() || current[j].key < active[i].key) {
            enterPairs.push_back(current[j++]);
        } else {
            ++i;
            ++j;
        }
    }

    auto find = [this](std::uint64_t key) {
        return std::lower_bound(active.begin(), active.end(), key,
                                [](const Pair& p, std::uint64_t k) { return p.key < k; });
    };
    // Handlers may disable colliders (which removes their pairs at once), so every
    // pair is looked up again right before its event goes out.
    for (std::uint64_t key : exitKeys) {
        auto it = find(key);
        if (it == active.end() || it->key != key) continue;
        Pair p = *it;
        active.erase(it);
        SendTrigger(p.a, p.b, false);
        SendTrigger(p.b, p.a, false);
    }
    for (const Pair& p : enterPairs) {
        if (!p.a->registered || !p.b->registered) continue;
        auto it = find(p.key);
        if (it != active.end() && it->key == p.key) continue;
        active.insert(it, p);
        SendTrigger(p.a, p.b, true);
        auto again = find(p.key);
        if (again != active.end() && again->key == p.key) SendTrigger(p.b, p.a, true);
    }
}

void PhysicsWorld::RefreshShapes() {
    for (Collider* c : colliders) c->CurrentShape();
    // Insertion sort: the order barely changes between steps, so this is close to linear.
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        Collider* c = sweep[i];
        float key = c->cachedBounds.min.x;
        std::size_t k = i;
        while (k > 0 && sweep[k - 1]->cachedBounds.min.x > key) {
            sweep[k] = sweep[k - 1];
            --k;
        }
        sweep[k] = c;
    }
    bodyProxies.clear();
    staticProxies.clear();
    for (Collider* c : sweep) {
        const Aabb& b = c->cachedBounds;
        const Rigidbody* body = c->attachedRigidbody();
        std::uint8_t flags = (body ? HAS_BODY : 0) | (c->IsTrigger ? IS_TRIGGER : 0);
        Proxy p{b.min.x, b.max.x, b.min.y, b.max.y, b.min.z, b.max.z, c, c->gameObject(), body, flags};
        (body ? bodyProxies : staticProxies).push_back(p);
    }
}

void PhysicsWorld::TestPair(const Proxy& p, const Proxy& q) {
    // A trigger on one side and a body on one side, or nothing happens.
    if ((p.flags | q.flags) != (HAS_BODY | IS_TRIGGER)) return;
    if (p.object == q.object || (p.body && p.body == q.body)) return;
    if (p.minY > q.maxY || p.maxY < q.minY || p.minZ > q.maxZ || p.maxZ < q.minZ) return;
    if (!ShapesOverlap(p.collider->cachedShape, q.collider->cachedShape)) return;
    current.push_back(MakePair(p.collider, q.collider));
}

// Sort and sweep on x. Static colliders never pair with each other, so they
// sit in their own list: bodies are swept against bodies, and bodies against
// statics with two cursors (each pair found once, from whichever starts first).
void PhysicsWorld::FindOverlaps() {
    current.clear();
    const std::size_t nb = bodyProxies.size(), ns = staticProxies.size();
    // Two bodies only ever pair when one of them is a trigger, and a crowd is
    // mostly solid bodies: each body trigger is swept against the bodies
    // around it (forward as usual; backward over the solid ones, as a solid
    // body no longer sweeps forward). A crowd of solid bodies costs nothing here.
    for (std::size_t i = 0; i < nb; ++i) {
        const Proxy& p = bodyProxies[i];
        if (!(p.flags & IS_TRIGGER)) continue;
        for (std::size_t j = i + 1; j < nb && bodyProxies[j].minX <= p.maxX; ++j) TestPair(p, bodyProxies[j]);
        for (std::size_t k = 0; k < i; ++k)
            if (!(bodyProxies[k].flags & IS_TRIGGER) && bodyProxies[k].maxX >= p.minX)
                TestPair(bodyProxies[k], p);
    }
    std::size_t first = 0;
    for (const Proxy& p : bodyProxies) {
        while (first < ns && staticProxies[first].minX < p.minX) ++first;
        for (std::size_t j = first; j < ns && staticProxies[j].minX <= p.maxX; ++j)
            TestPair(p, staticProxies[j]);
    }
    first = 0;
    for (const Proxy& q : staticProxies) {
        while (first < nb && bodyProxies[first].minX <= q.minX) ++first;
        for (std::size_t i = first; i < nb && bodyProxies[i].minX <= q.maxX; ++i) TestPair(bodyProxies[i], q);
    }
    std::sort(current.begin(), current.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void PhysicsWorld::SendTrigger(Collider* self, Collider* other, bool enter) {
    auto dispatch = [&](GameObject* go) {
        // Objects on their way out (a scene being unloaded, say) hear nothing more.
        if (IsGoing(go)) return;
        const auto& list = go->Components();
        // By index: a handler may add components to its own object.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        }
    };
    GameObject* go = self->gameObject();
    dispatch(go);
    // A body hears about the triggers of the colliders of its children as well.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != go) dispatch(rb->gameObject());
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
    if (!a || !b || a == b) return false;
    std::uint32_t lo = std::min(a->InstanceId(), b->InstanceId());
    std::uint32_t hi = std::max(a->InstanceId(), b->InstanceId());
    std::uint64_t key = (static_cast<std::uint64_t>(lo) << 32) | hi;
    auto it = std::lower_bound(active.begin(), active.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != active.end() && it->key == key;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool includeTriggers) const {
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f)) return false;
    float best = maxDistance;
    bool found = false;
    for (Collider* c : colliders) {
        if (c->IsTrigger && !includeTriggers) continue;
        if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
        float t = 0.0f;
        Vec3 normal;
        if (!RaycastShape(c->CurrentShape(), origin, dir, best, t, normal)) continue;
        // Equal distances keep the earlier collider, so results do not depend on float noise in order.
        if (found && t >= best) continue;
        found = true;
        best = t;
        hit.point = origin + dir * t;
        hit.normal = normal;
        hit.distance = t;
        hit.collider = c;
    }
    return found;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, int layerMask,
                                bool includeTriggers) const {
    int count = 0;
    for (Collider* c : colliders) {
        if (static_cast<std::size_t>(count) >= results.size()) break;
        if (c->IsTrigger && !includeTriggers) continue;
        if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
        if (!ShapeOverlapsSphere(c->CurrentShape(), center, radius)) continue;
        results[static_cast<std::size_t>(count++)] = c;
    }
    return count;
}

}  // namespace tt
