// TweenManager: owns and advances every tween and sequence of one World
// (engine/loop calls Update in frame phase 5). Tweens live in a node pool of
// fixed-size blocks reserved up front (INITIAL_CAPACITY nodes shared by
// tweens, sequences and sequence callbacks); a block is added only when the
// pool is exhausted, so steady play allocates nothing. Tweens created during
// an update (in a callback) first advance in the next one; killing from a
// callback is safe because a slot is recycled only once no callback runs.
// Game code talks to it through the Tween and Sequence handles.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/ease.h"
#include "engine/function.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/tween.h"

namespace tt {

class GameObject;

class TweenManager {
public:
    static constexpr std::uint32_t BLOCK_SIZE = 128;
    // 512 tweens, 64 sequences and 64 sequence callbacks before the pool grows.
    static constexpr std::uint32_t INITIAL_CAPACITY = 640;
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    // Every tween and sequence whose target is exactly target; returns how many.
    // complete = true jumps each to its end and fires OnComplete.
    int Kill(Object* target, bool complete = false);
    int KillById(std::int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;

    // Live tweens and sequences that are not inside a sequence.
    int ActiveCount() const;
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(blocks.size()) * BLOCK_SIZE; }

    // ---- internal: the node behind a handle, for Tween and Sequence ----
    enum class NodeKind : std::uint8_t { Free, Tweener, Sequence };
    // What a tweener writes; None is a timer or a sequence callback.
    enum class Property : std::uint8_t {
        None,
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
        Custom
    };
    enum class Motion : std::uint8_t { Lerp, Jump, Euler, Punch, Shake };

    struct Node {
        std::uint32_t generation = 1;
        NodeKind kind = NodeKind::Free;
        Property property = Property::None;
        Motion motion = Motion::Lerp;
        Ease ease = DEFAULT_EASE;
        LoopType loopType = LoopType::Restart;
        std::uint8_t axisMask = 7;  // bit per component written (x, y, z); 7 = all
        bool dead = false;          // killed or finished; the slot is recycled at the end of an update
        bool locked = false;        // updated once or inside a sequence: no longer reshaped
        bool started = false;       // start value taken, OnStart fired
        bool completed = false;     // reached the end (children are reset when rewound)
        bool paused = false;
        bool unscaled = false;
        bool relative = false;
        bool subjectBound = false;
        bool targetBound = false;
        bool targetIsSubject = false;  // one liveness check serves both

        int loops = 1;  // -1 endless
        std::int64_t loopIndex = 0;
        float delaySeconds = 0;
        float durationSeconds = 0;  // one loop; a sequence's is its timeline length
        double total = 0;           // seconds into its own timeline, delay included
        double head = 0;            // sequence: play head within the timeline

        // subject: what the property writes to (checked for liveness);
        // target: what Kill(target) matches (the subject unless SetTarget).
        Ref<Object> subject;
        GameObject* subjectObject = nullptr;
        Transform* transform = nullptr;
        Ref<Object> target;
        GameObject* targetObject = nullptr;
        std::int64_t id = 0;

        // Own slot, and neighbours among the nodes bound to the same target
        // (ordered by serial, the creation order), so Kill(target) walks only
        // what that target has.
        std::uint32_t self = NONE;
        std::uint32_t targetSlot = NONE;  // handle index listed under; NONE when not listed
        std::uint32_t targetPrev = NONE;
        std::uint32_t targetNext = NONE;
        std::uint64_t serial = 0;

        std::uint32_t parent = NONE;
        std::uint32_t firstChild = NONE;
        std::uint32_t lastChild = NONE;
        std::uint32_t next = NONE;
        std::uint32_t prev = NONE;
        double startInParent = 0;
        double lastInsertStart = 0;

        Vec4 from{0.0f};
        Vec4 to{0.0f};
        float power = 0;  // jump height, punch elasticity, shake strength
        int count = 0;    // jumps, vibrato
        std::uint32_t seed = 0;

        Action onStart;
        Action onUpdate;
        Action onStepComplete;
        Action onComplete;
        Func<Vec4(), 64> getter;
        Func<void(const Vec4&), 64> setter;
    };

    Node* Find(TweenId id);
    const Node* Find(TweenId id) const;
    // A fresh node, registered as a root until a sequence adopts it.
    TweenId Allocate(NodeKind kind);
    // owner: the subject's GameObject when the caller knows it (saves a lookup).
    void BindSubject(Node& n, Object* subject, GameObject* owner = nullptr);
    void BindTarget(Node& n, Object* target);
    void KillNode(Node& n, bool complete);
    // Adds child to seq at startSeconds; false (logged) when not allowed.
    // marksInsert: a later Join starts where this child starts.
    bool Adopt(TweenId seq, TweenId child, double startSeconds, bool marksInsert);
    double FullDuration(const Node& n) const;
    std::uint32_t NextSeed() { return ++seedCounter; }

private:
    Node& At(std::uint32_t index) { return blocks[index / BLOCK_SIZE][index % BLOCK_SIZE]; }
    const Node& At(std::uint32_t index) const { return blocks[index / BLOCK_SIZE][index % BLOCK_SIZE]; }
    void AddBlock();
    bool Gone(const Node& n) const;
    void MarkDead(Node& n);
    void Release(std::uint32_t index);
    void Compact();
    void LinkTarget(Node& n, const Object* target);
    void UnlinkTarget(Node& n);
    std::uint32_t FirstOf(const Object* target) const;

    void Goto(Node& n, double totalSeconds);
    void Rewind(Node& n, double totalSeconds);
    void Split(const Node& n, double loopTime, std::int64_t& loop, double& pos, bool& finished) const;
    void Advance(Node& n, std::int64_t loop, double pos);
    void MovePlayhead(Node& seq, double from, double to);
    void CaptureStart(Node& n);
    void Apply(Node& n, float progress, std::int64_t loop);
    void Write(Node& n, const Vec4& v);
    Vec4 Read(const Node& n) const;
    bool Fire(Node& n, std::uint32_t generation, Action Node::*which);
    bool Alive(const Node& n, std::uint32_t generation) const {
        return n.generation == generation && !n.dead && !targetLost;
    }

    std::vector<std::unique_ptr<Node[]>> blocks;
    std::vector<std::uint32_t> freeList;
    // Roots in creation order (a fresh node is a root until a sequence adopts
    // it); NONE marks an entry dropped during an update, removed by Compact.
    std::vector<std::uint32_t> active;
    struct TargetList {
        std::uint32_t first = NONE;
        std::uint32_t last = NONE;
    };
    // By the target's handle index; an entry may still hold nodes of a
    // destroyed object that used the slot before, until they are released.
    std::vector<TargetList> byTarget;
    std::uint64_t nextSerial = 1;
    std::uint32_t generationBase = 1;
    bool updating = false;
    bool targetLost = false;  // set when a nested tween finds its subject destroyed
    std::uint32_t seedCounter = 0;
};

}  // namespace tt
