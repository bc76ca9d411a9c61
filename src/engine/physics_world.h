// PhysicsWorld: the colliders and bodies of the current World, trigger events
// and shape queries. Owned by the World; colliders and rigidbodies register
// while active and enabled. FixedStep runs at the start of every fixed step
// (see engine/loop): it moves non-kinematic bodies, then sends this step's
// trigger exits and enters. Queries (Raycast, OverlapSphere) read transforms
// as they are at the call and may be made from any phase.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/collision_shape.h"
#include "engine/layers.h"
#include "engine/math.h"

namespace tt {

class Collider;
class GameObject;
class Rigidbody;
struct RaycastHit;

// Trigger rules: a trigger on one side and a Rigidbody on at least one side;
// both objects' enabled components hear OnTriggerEnter/Exit. Overlaps come
// from a sort-and-sweep on x (bodies against bodies and against statics) and
// exact shape tests. A collider that is disabled, deactivated or destroyed
// while touching sends the exit at once to the side that stays; its own
// object hears it too when only the collider itself went. Objects being
// destroyed this frame hear no trigger events.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep();

    // First collider hit along the ray within maxDistance, on a layer of layerMask.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool includeTriggers = false) const;
    // Colliders overlapping the sphere, in registration order, written into results;
    // returns how many were written (at most results.size()).
    int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, int layerMask,
                      bool includeTriggers) const;

    // Whether the two are inside each other as of the last fixed step (enter sent, exit not yet).
    bool AreTouching(const Collider* a, const Collider* b) const;
    std::size_t TouchingPairCount() const { return active.size(); }
    const std::vector<Collider*>& Colliders() const { return colliders; }

    Vec3 Gravity{0.0f, -9.81f, 0.0f};

    // Changes whenever a Rigidbody is enabled or disabled (colliders re-find theirs).
    std::uint32_t BodyEpoch() const { return bodyEpoch; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Pair {
        std::uint64_t key = 0;
        Collider* a = nullptr;  // the lower instance id
        Collider* b = nullptr;
    };
    struct Proxy {
        float minX, maxX, minY, maxY, minZ, maxZ;
        Collider* collider;
        const GameObject* object;
        const Rigidbody* body;
        std::uint8_t flags;  // HAS_BODY | IS_TRIGGER
    };

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);

    void RefreshShapes();
    void FindOverlaps();
    void TestPair(const Proxy& p, const Proxy& q);
    void SendTrigger(Collider* self, Collider* other, bool enter);
    static Pair MakePair(Collider* a, Collider* b);

    std::vector<Collider*> colliders;  // registration order
    std::vector<Collider*> sweep;      // by bounds.min.x, nearly sorted from one step to the next
    std::vector<Proxy> bodyProxies;    // colliders of rigidbodies, by minX
    std::vector<Proxy> staticProxies;  // the rest, by minX
    std::vector<Rigidbody*> bodies;
    std::vector<Pair> active;   // by key
    std::vector<Pair> current;  // this step's overlaps, by key
    std::vector<std::uint64_t> exitKeys;
    std::vector<Pair> enterPairs;
    std::uint32_t bodyEpoch = 1;
};

}  // namespace tt
