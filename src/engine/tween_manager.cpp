/*
 * Advances tweens and sequences held in a pool of nodes addressed by slot and generation. For each
 * live root, Update calls Goto with a new time; Split turns that into a loop and a position, and
 * Advance then either eases and writes a value through Apply or hands the time to a sequence's
 * children through MovePlayhead. User callbacks run in the middle of this, so after Fire the code
 * checks the generation before it goes on with a node. Death takes two steps: MarkDead makes
 * handles stale at once, while Release recycles the slot later, from Update, when no callback is
 * running.
 */
#include "engine/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace tt {

namespace {

// Frame times are floats summed into doubles; without a little slack a tween
// of exactly N frames would sometimes finish one frame late.
constexpr double TIME_EPSILON = 1e-5;
// A tiny loop over a long frame must not fire thousands of step callbacks.
constexpr int MAX_LOOP_STEPS_PER_UPDATE = 16;

using Node = TweenManager::Node;
using Property = TweenManager::Property;
using Motion = TweenManager::Motion;
using NodeKind = TweenManager::NodeKind;

// The ends are returned as they are, so a finished tween lands exactly on its target with no
// rounding from the sum. An ease that overshoots passes e outside 0..1 and extrapolates.
Vec4 Interp(const Vec4& a, const Vec4& b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

// The quaternion constructor takes w first, while the Vec4 keeps it last.
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

bool IsRotation(Property p) {
    return p == Property::Rotation || p == Property::LocalRotation;
}

// Inverse of math::Euler (rotation = yaw * pitch * roll), in degrees.
Vec3 EulerDegrees(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // Rounding can push the matrix entry just past 1, where asin would return NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y, z;
    // Near the poles (pitch beyond about 89.2 degrees) both arguments of each atan2 below shrink
    // towards zero and the angles become noise.
    if (std::fabs(sinPitch) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw turn about the same axis.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combined turn is defined here, so yaw takes all of it and roll none.
        z = 0.0f;
    }
    return Vec3(x, y, z) * math::RAD2DEG;
}

// Bit i of mask selects component i; 7 takes all three and ignores current. Mask 2 with current
// (1, 2, 3) and v (9, 9, 9) gives (1, 9, 3).
Vec3 Masked(const Vec3& current, const Vec4& v, std::uint8_t mask) {
    if (mask == 7) return Vec3(v);
    Vec3 out = current;
    for (int i = 0; i < 3; ++i)
        if (mask & (1 << i)) out[i] = v[i];
    return out;
}

// Damped swing: half-swings towards the punch and back, fading to rest.
float PunchCurve(float e, int vibrato, float elasticity) {
    // Exactly zero at both ends, so the value starts from and returns to its rest without drift.
    // With vibrato 10, e = 0.05 gives 0.95 towards the punch and e = 0.15 gives -0.85 *
    // elasticity.
    if (e <= 0.0f || e >= 1.0f) return 0.0f;
    float s = std::sin(math::PI * static_cast<float>(std::max(1, vibrato)) * e) * (1.0f - e);
    return s < 0.0f ? s * elasticity : s;
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// A fixed pseudo-random direction per shake knot; knot 0 is the rest position.
Vec3 ShakeKnot(std::uint32_t seed, int knot) {
    if (knot <= 0) return Vec3(0.0f);
    // Maps the low 16 bits to -1..1: 0 gives -1 and 65535 gives 1. Two axes use the two halves of
    // one hash, the third needs a second hash.
    auto unit = [](std::uint32_t h) { return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f; };
    std::uint32_t h = Hash(seed, static_cast<std::uint32_t>(knot));
    Vec3 d(unit(h), unit(h >> 16), unit(Hash(h, 1)));
    float len = glm::length(d);
    // A nearly zero vector has no usable direction and dividing by its length would blow up, so a
    // fixed axis stands in.
    return len < 1e-3f ? math::Right() : d / len;
}

Vec3 ShakeOffset(std::uint32_t seed, float e, int vibrato) {
    if (e <= 0.0f || e >= 1.0f) return Vec3(0.0f);
    const float k = e * static_cast<float>(std::max(1, vibrato));
    const int i = static_cast<int>(std::floor(k));
    const float f = k - static_cast<float>(i);
    const Vec3 a = ShakeKnot(seed, i), b = ShakeKnot(seed, i + 1);
    return (a + (b - a) * f) * (1.0f - e);
}

// A GameObject is its own owner and a Component belongs to its game object; other objects have no
// owner, and then only the object itself is watched.
GameObject* OwnerOf(Object* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

// A pending destroy already counts as gone, also when it is the owning game object that is going,
// so nothing more is written to an object on its way out.
bool RefGone(const Ref<Object>& ref, const GameObject* go) {
    const Object* o = ref.Get();
    return !o || o->IsDestroyPending() || (go && go->IsDestroyPending());
}

// Each manager numbers its slots' generations from its own base, so a handle
// kept from another World (a previous test, say) does not match a live tween.
std::uint32_t NextGenerationBase() {
    static std::uint32_t managers = 0;
    // Bases lie 0x100000 apart starting at 1: the first manager gets 1, the second 0x100001. They
    // repeat after 4096 managers, and the highest one still fits in 32 bits.
    return 1u + (managers++ % 4096u) * 0x100000u;
}

}  // namespace

TweenManager::TweenManager() : generationBase(NextGenerationBase()) {
    blocks.reserve(INITIAL_CAPACITY / BLOCK_SIZE + 8);
    byTarget.reserve(16384);
    while (Capacity() < INITIAL_CAPACITY) AddBlock();
}

TweenManager::~TweenManager() = default;

void TweenManager::AddBlock() {
    // Must be read before the new block is added, since it is the index of that block's first
    // node.
    const std::uint32_t first = Capacity();
    // Nodes live in separately allocated blocks, so growing the pool never moves them. Goto and
    // its helpers rely on this: they hold Node references across callbacks that may create tweens.
    blocks.push_back(std::make_unique<Node[]>(BLOCK_SIZE));
    for (std::uint32_t i = 0; i < BLOCK_SIZE; ++i) {
        blocks.back()[i].generation = generationBase;
        blocks.back()[i].self = first + i;
    }
    freeList.reserve(Capacity());
    // Within one update the list holds the roots it started with (some now
    // tombstones) plus every tween created meanwhile: at most two pools' worth.
    active.reserve(2 * static_cast<std::size_t>(Capacity()));
    // Lowest index handed out first, so runs stay easy to follow in a debugger.
    for (std::uint32_t i = BLOCK_SIZE; i-- > 0;) freeList.push_back(first + i);
    // Silent while the constructor fills the pool; only growth past the initial size is reported.
    if (first >= INITIAL_CAPACITY)
        Log::Info("TweenManager: pool grew to {} tweens (raise INITIAL_CAPACITY if this is steady play)",
                  Capacity());
}

// Returns null for a stale handle. MarkDead bumps the generation, so a handle stops matching as
// soon as its tween dies, before the slot is recycled.
TweenManager::Node* TweenManager::Find(TweenId id) {
    if (id.index >= Capacity()) return nullptr;
    Node& n = At(id.index);
    if (n.generation != id.generation || n.kind == NodeKind::Free || n.dead) return nullptr;
    return &n;
}

const TweenManager::Node* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenId TweenManager::Allocate(NodeKind kind) {
    if (freeList.empty()) AddBlock();
    const std::uint32_t index = freeList.back();
    freeList.pop_back();
    Node& n = At(index);
    n.kind = kind;
    // Serials only rise, which gives the target lists their order and lets Kill tell older tweens
    // from those made during its own walk.
    n.serial = nextSerial++;
    active.push_back(index);
    return {index, n.generation};
}

// The subject also becomes the target unless a target was bound before. The subject fields must be
// set first, because BindTarget compares against them.
void TweenManager::BindSubject(Node& n, Object* subject, GameObject* owner) {
    n.subject = subject;
    n.subjectObject = owner ? owner : OwnerOf(subject);
    // Remembers that there was a subject, so Gone can tell one that has vanished from one that
    // never existed.
    n.subjectBound = subject != nullptr;
    if (!n.targetBound) BindTarget(n, subject);
}

// Keeps each slot's list sorted by rising serial, even when an older tween gets a new target:
// linking serial 5 into 3, 7 walks back past 7 and inserts after 3.
void TweenManager::LinkTarget(Node& n, const Object* target) {
    const std::uint32_t slot = target->HandleIndex();
    // Grow before taking the reference below, as a resize can move the lists.
    if (slot >= byTarget.size()) byTarget.resize(static_cast<std::size_t>(slot) + 1);
    TargetList& list = byTarget[slot];
    // Usually the newest node: found at the tail at once.
    std::uint32_t after = list.last;
    while (after != NONE && At(after).serial > n.serial) after = At(after).targetPrev;
    n.targetSlot = slot;
    n.targetPrev = after;
    n.targetNext = after == NONE ? list.first : At(after).targetNext;
    if (after == NONE)
        list.first = n.self;
    else
        At(after).targetNext = n.self;
    if (n.targetNext == NONE)
        list.last = n.self;
    else
        At(n.targetNext).targetPrev = n.self;
}

void TweenManager::UnlinkTarget(Node& n) {
    if (n.targetSlot == NONE) return;
    TargetList& list = byTarget[n.targetSlot];
    if (n.targetPrev != NONE)
        At(n.targetPrev).targetNext = n.targetNext;
    else
        list.first = n.targetNext;
    if (n.targetNext != NONE)
        At(n.targetNext).targetPrev = n.targetPrev;
    else
        list.last = n.targetPrev;
    // A cleared slot marks the node as unlinked, so a second call returns early.
    n.targetSlot = n.targetPrev = n.targetNext = NONE;
}

std::uint32_t TweenManager::FirstOf(const Object* target) const {
    const std::uint32_t slot = target->HandleIndex();
    return slot < byTarget.size() ? byTarget[slot].first : NONE;
}

// A node sits in at most one list, so the old link goes first. A null target only unbinds; a bound
// subject can still end the tween.
void TweenManager::BindTarget(Node& n, Object* target) {
    UnlinkTarget(n);
    if (target) LinkTarget(n, target);
    n.target = target;
    n.targetBound = target != nullptr;
    // Lets Gone skip a second check of the same object.
    n.targetIsSubject = n.targetBound && n.subjectBound && n.subject.Get() == target;
    n.targetObject = n.targetIsSubject ? n.subjectObject : OwnerOf(target);
}

bool TweenManager::Gone(const Node& n) const {
    return (n.subjectBound && RefGone(n.subject, n.subjectObject)) ||
           (n.targetBound && !n.targetIsSubject && RefGone(n.target, n.targetObject));
}

// Takes the children along but frees nothing: the links stay intact for walks in progress, and the
// memory waits for Release.
void TweenManager::MarkDead(Node& n) {
    if (n.dead) return;
    n.dead = true;
    // Generation 0 means an empty handle, so a wrap from 0xFFFFFFFF goes on to 1.
    if (++n.generation == 0) n.generation = 1;
    for (std::uint32_t c = n.firstChild; c != NONE; c = At(c).next) MarkDead(At(c));
}

void TweenManager::Release(std::uint32_t index) {
    Node& n = At(index);
    for (std::uint32_t c = n.firstChild; c != NONE;) {
        // Read before the recursive call, which resets the child and its links.
        const std::uint32_t next = At(c).next;
        Release(c);
        c = next;
    }
    UnlinkTarget(n);
    // The reset drops the callbacks and what they captured, but the generation must survive it, or
    // old handles could match the slot's next tween.
    const std::uint32_t generation = n.generation;
    n = Node{};
    n.generation = generation;
    n.self = index;
    freeList.push_back(index);
}

// Closes the gaps in place and keeps the order of the rest. It also releases nodes that were both
// created and killed during the same update.
void TweenManager::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const std::uint32_t index = active[i];
        if (index == NONE) continue;  // released during the update, or adopted by a sequence
        if (At(index).dead) {
            Release(index);
            continue;
        }
        active[kept++] = index;
    }
    active.resize(kept);
}

// Total time with the delay: 0.5 s delay and 3 loops of 2 s give 6.5. A zero-length tween lasts
// just its delay, even with endless loops.
double TweenManager::FullDuration(const Node& n) const {
    if (n.durationSeconds <= 0) return n.delaySeconds;
    if (n.loops < 0) return std::numeric_limits<double>::infinity();
    return n.delaySeconds + static_cast<double>(n.durationSeconds) * n.loops;
}

// ---------------------------------------------------------------- update

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    assert(!updating && "TweenManager::Update is not re-entrant");
    updating = true;
    // Tweens created by callbacks below land past this count: they start next update.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active[i];
        if (index == NONE) continue;
        Node& n = At(index);
        if (!n.dead) {
            if (Gone(n)) {
                MarkDead(n);
            } else if (!n.paused) {
                // From its first update on, paused or not, the tween can no longer be added to a
                // sequence.
                n.locked = true;
                const float dt = n.unscaled ? unscaledDelta : scaledDelta;
                if (dt > 0.0f) {
                    // A callback inside Goto may kill this tween, which changes its generation; in
                    // that case it is already dead and must not be marked again.
                    const std::uint32_t generation = n.generation;
                    // Set by Goto or Rewind when any nested tween has lost its object; one lost
                    // child ends the whole root sequence.
                    targetLost = false;
                    Goto(n, n.total + dt);
                    if (n.generation == generation && (targetLost || n.completed)) MarkDead(n);
                }
            } else {
                n.locked = true;
            }
        }
        // Out here no callback is running, so nothing can still be using a dead
        // node: recycling it now lets a tween restarted from its own OnComplete
        // take this slot back instead of doubling the pool.
        if (n.dead) {
            Release(index);
            // A tombstone keeps the indices of this walk valid. Without it the entry would name a
            // slot that a new tween may already occupy.
            active[i] = NONE;
        }
    }
    targetLost = false;
    Compact();
    updating = false;
}

// Turns time after the delay into a loop and a position. With 3 loops of 2 s, time 5 gives loop 2
// at 1 s; time 6 gives loop 2 at 2 s and finished, not loop 3 at 0, so the last value written is
// the end.
void TweenManager::Split(const Node& n, double loopTime, std::int64_t& loop, double& pos,
                         bool& finished) const {
    const double d = n.durationSeconds;
    if (d <= 0) {
        loop = 0;
        pos = 0;
        finished = true;
        return;
    }
    if (n.loops >= 0 && loopTime + TIME_EPSILON >= d * n.loops) {
        loop = n.loops - 1;
        pos = d;
        finished = true;
        return;
    }
    loop = static_cast<std::int64_t>(std::floor((loopTime + TIME_EPSILON) / d));
    // The slack can start a loop slightly early, which would make the position negative: 3.999995
    // in 2 s loops counts as loop 2 at 0.
    pos = std::max(0.0, loopTime - static_cast<double>(loop) * d);
    finished = false;
}

// Moves a node to absolute time t, delay included, firing callbacks on the way. Going backwards is
// left to Rewind, which fires none. After any callback the node may be dead, hence the early
// returns.
void TweenManager::Goto(Node& n, double t) {
    const std::uint32_t generation = n.generation;
    // Roots were checked by the caller; only children need the check here.
    if (n.parent != NONE && Gone(n)) {
        targetLost = true;
        return;
    }
    t = std::clamp(t, 0.0, FullDuration(n));
    if (t < n.total) {
        Rewind(n, t);
        return;
    }
    n.total = t;
    if (!n.started) {
        if (t + TIME_EPSILON < n.delaySeconds) return;
        n.started = true;
        // Captured only now, so the tween starts from the value at the end of its delay, and
        // before OnStart can change it.
        CaptureStart(n);
        if (!Fire(n, generation, &Node::onStart)) return;
    }
    std::int64_t loop;
    double pos;
    bool finished;
    Split(n, std::max(0.0, t - n.delaySeconds), loop, pos, finished);
    int steps = 0;
    // Each loop crossed is first played to its exact end, so a long frame does not skip end values
    // or step callbacks.
    while (n.loopIndex < loop) {
        Advance(n, n.loopIndex, n.durationSeconds);
        if (!Alive(n, generation)) return;
        if (!Fire(n, generation, &Node::onStepComplete)) return;
        ++n.loopIndex;
        // When 100 loops pass in one update, 16 are played and reported, then the index jumps
        // straight to loop 100.
        if (++steps >= MAX_LOOP_STEPS_PER_UPDATE && n.loopIndex < loop) n.loopIndex = loop;
        // Rewinds the children so that the next loop can play them again. Yoyo needs no rewind,
        // because its next loop runs back from the end.
        if (n.kind == NodeKind::Sequence && n.loopType != LoopType::Yoyo) {
            MovePlayhead(n, n.head, 0.0);
            if (!Alive(n, generation)) return;
            n.head = 0.0;
        }
    }
    Advance(n, loop, pos);
    if (!Alive(n, generation)) return;
    if (!Fire(n, generation, &Node::onUpdate)) return;
    // The flag keeps the final callbacks from firing twice and is set before them, so they already
    // see a completed tween.
    if (finished && !n.completed) {
        n.completed = true;
        if (!Fire(n, generation, &Node::onStepComplete)) return;
        Fire(n, generation, &Node::onComplete);
    }
}

// Moves back without callbacks. The started flag stays set, so a replay reuses the captured start
// value and does not fire OnStart again.
void TweenManager::Rewind(Node& n, double t) {
    n.total = t;
    n.completed = false;
    if (!n.started) return;
    if (Gone(n)) {
        targetLost = true;
        return;
    }
    std::int64_t loop = 0;
    double pos = 0;
    bool finished = false;
    // A time inside the delay leaves loop 0 at position 0, which puts the start value back.
    if (t + TIME_EPSILON >= n.delaySeconds) Split(n, t - n.delaySeconds, loop, pos, finished);
    n.loopIndex = loop;
    Advance(n, loop, pos);
}

void TweenManager::Advance(Node& n, std::int64_t loop, double pos) {
    const double d = n.durationSeconds;
    const bool mirrored = n.loopType == LoopType::Yoyo && (loop & 1) != 0;
    if (n.kind == NodeKind::Sequence) {
        // Odd Yoyo loops run backwards: 0.5 s into loop 1 of a 2 s sequence puts the playhead at
        // 1.5.
        const double head = mirrored ? d - pos : pos;
        MovePlayhead(n, n.head, head);
        n.head = head;
        return;
    }
    if (n.property == Property::None) return;
    float p = d > 0 ? static_cast<float>(pos / d) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve instead of easing afresh.
    if (mirrored) p = 1.0f - p;
    Apply(n, EaseEvaluate(n.ease, p), loop);
}

// Forward, children run in the order they were added, each given its own local time; Goto clamps
// that to the child's length, so one passed over in a single step still reaches its end.
void TweenManager::MovePlayhead(Node& seq, double from, double to) {
    const std::uint32_t generation = seq.generation;
    if (to >= from) {
        for (std::uint32_t c = seq.firstChild; c != NONE;) {
            Node& child = At(c);
            const std::uint32_t next = child.next;
            if (!child.completed && child.startInParent <= to + TIME_EPSILON) {
                Goto(child, std::max(0.0, to - child.startInParent));
                if (!Alive(seq, generation)) return;
            }
            c = next;
        }
        return;
    }
    // Backwards in reverse order, so where several children write the same
    // value the earliest one has the last word, as it had when playing forward.
    for (std::uint32_t c = seq.lastChild; c != NONE;) {
        Node& child = At(c);
        const std::uint32_t prev = child.prev;
        if (child.started) {
            const double local = to - child.startInParent;
            // Rewinds only children the playhead has moved back into: one that starts at 1 and
            // lasts 2 is untouched at 3.5 but goes to 1.5 at 2.5. The second test catches
            // zero-length children, whose total of 0 is never above local, so they can fire again.
            if (local < child.total || (local <= 0 && child.completed)) {
                Rewind(child, std::clamp(local, 0.0, FullDuration(child)));
                if (!Alive(seq, generation)) return;
            }
        }
        c = prev;
    }
}

// ---------------------------------------------------------------- values

Vec4 TweenManager::Read(const Node& n) const {
    const Transform* t = n.transform;
    switch (n.property) {
        case Property::Position:
            return Vec4(t->Position(), 0.0f);
        case Property::LocalPosition:
            return Vec4(t->LocalPosition(), 0.0f);
        case Property::LocalScale:
            return Vec4(t->LocalScale(), 0.0f);
        case Property::Rotation:
            return FromQuat(t->Rotation());
        case Property::LocalRotation:
            return FromQuat(t->LocalRotation());
        case Property::Custom:
            return n.getter ? n.getter() : Vec4(0.0f);
        case Property::None:
            break;
    }
    return Vec4(0.0f);
}

void TweenManager::Write(Node& n, const Vec4& v) {
    Transform* t = n.transform;
    switch (n.property) {
        case Property::Position:
            // With all axes written the current position is not needed, so it is not read.
            t->SetPosition(Masked(n.axisMask == 7 ? Vec3(0) : t->Position(), v, n.axisMask));
            break;
        case Property::LocalPosition:
            t->SetLocalPosition(Masked(t->LocalPosition(), v, n.axisMask));
            break;
        case Property::LocalScale:
            t->SetLocalScale(Masked(t->LocalScale(), v, n.axisMask));
            break;
        case Property::Rotation:
            t->SetRotation(glm::normalize(ToQuat(v)));
            break;
        case Property::LocalRotation:
            t->SetLocalRotation(glm::normalize(ToQuat(v)));
            break;
        case Property::Custom:
            if (n.setter) n.setter(v);
            break;
        case Property::None:
            break;
    }
}

void TweenManager::CaptureStart(Node& n) {
    if (n.property == Property::None) return;
    const Vec4 current = Read(n);
    switch (n.motion) {
        case Motion::Lerp:
        case Motion::Jump:
            if (IsRotation(n.property)) {
                // The offset is multiplied on the right, so it turns about the object's own axes
                // at the start.
                if (n.relative) n.to = FromQuat(ToQuat(current) * ToQuat(n.to));
            } else {
                // Axes not in the mask get equal start and end values, so they add no motion or
                // loop step. With mask 1, current (1, 2, 3) and x = 5 the end is (5, 2, 3), or (6,
                // 2, 3) when relative.
                for (int i = 0; i < 4; ++i) {
                    const bool written = i == 3 ? n.axisMask == 7 : (n.axisMask & (1 << i)) != 0;
                    if (!written)
                        n.to[i] = current[i];
                    else if (n.relative)
                        n.to[i] += current[i];
                }
            }
            n.from = current;
            break;
        case Motion::Euler: {
            // Angles are interpolated as plain numbers: from yaw 170 to -170 the object turns 340
            // degrees, not 20.
            const Vec3 start = EulerDegrees(ToQuat(current));
            n.from = Vec4(start, 0.0f);
            if (n.relative) n.to += n.from;
            break;
        }
        case Motion::Punch:
        case Motion::Shake:
            // The end value is left alone: for a punch it holds the kick itself, not a
            // destination.
            n.from = current;
            break;
    }
}

void TweenManager::Apply(Node& n, float e, std::int64_t loop) {
    Vec4 a = n.from, b = n.to;
    // Shifts the whole range by the loops already done: 0 to 10 becomes 20 to 30 in loop 2. Punch
    // and shake return to rest and have nothing to add up, and quaternions cannot be summed this
    // way.
    if (n.loopType == LoopType::Incremental && loop > 0 && n.motion != Motion::Punch &&
        n.motion != Motion::Shake && !(n.motion == Motion::Lerp && IsRotation(n.property))) {
        const Vec4 step = (b - a) * static_cast<float>(loop);
        a += step;
        b += step;
    }
    Vec4 v;
    switch (n.motion) {
        case Motion::Lerp:
            if (IsRotation(n.property)) {
                v = e == 0.0f ? a : e == 1.0f ? b : FromQuat(glm::slerp(ToQuat(a), ToQuat(b), e));
            } else {
                v = Interp(a, b, e);
            }
            break;
        case Motion::Jump: {
            v = Interp(a, b, e);
            const float c = math::Clamp01(e);
            // Height is added only strictly between the ends, so an overshooting ease adds no
            // extra hop. With two jumps, e = 0.25 is the top of the first arc (u = 0.5, full
            // power) and e = 0.5 touches the line.
            if (c > 0.0f && c < 1.0f) {
                const float k = c * static_cast<float>(std::max(1, n.count));
                const float u = k - std::floor(k);
                v.y += n.power * 4.0f * u * (1.0f - u);
            }
            break;
        }
        case Motion::Euler:
            v = FromQuat(math::Euler(Vec3(Interp(a, b, e))));
            break;
        case Motion::Punch:
            v = a + b * PunchCurve(e, n.count, n.power);
            break;
        case Motion::Shake:
            v = a + Vec4(ShakeOffset(n.seed, e, n.count) * n.power, 0.0f);
            break;
    }
    Write(n, v);
}

// Returns false once the tween is dead, and the caller must then stop working on it.
bool TweenManager::Fire(Node& n, std::uint32_t generation, Action Node::*which) {
    if (n.*which) {
        // Run a moved-out copy: the callback may replace itself or kill the tween.
        Action callback = std::move(n.*which);
        callback();
        // Put back for the next loop, unless the tween died or the callback installed a successor.
        if (n.generation == generation && !n.dead && !(n.*which)) n.*which = std::move(callback);
    }
    return Alive(n, generation);
}

// ---------------------------------------------------------------- control

void TweenManager::KillNode(Node& n, bool complete) {
    if (n.kind == NodeKind::Free || n.dead) return;
    if (n.parent != NONE) {
        Log::Error("Tween: a tween inside a sequence is controlled by its sequence; kill the sequence");
        return;
    }
    if (!complete) {
        MarkDead(n);
        return;
    }
    const std::uint32_t generation = n.generation;
    // This may run from a callback inside another tween's Goto, so that tween's flag is saved and
    // restored at the end.
    const bool outerLost = targetLost;
    targetLost = false;
    if (!Gone(n)) {
        // Makes an endless tween finite by ending it with the current loop: loop index 3 becomes 4
        // loops. Otherwise FullDuration below would be infinite.
        if (n.loops < 0) n.loops = static_cast<int>(std::min<std::int64_t>(n.loopIndex + 1, INT_MAX));
        // Keeps callbacks fired by the jump from adding this tween to a sequence.
        n.locked = true;
        Goto(n, FullDuration(n));
    }
    if (n.generation == generation) MarkDead(n);
    targetLost = outerLost;
}

int TweenManager::Kill(Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Tweens made by the callbacks of those being completed are not killed.
    const std::uint64_t newest = nextSerial;
    // Nodes are released only by Update, outside any callback: the list can
    // gain nodes while it is walked, never lose one.
    for (std::uint32_t i = FirstOf(target); i != NONE;) {
        Node& n = At(i);
        // The list is sorted by serial, so everything after this node is new as well.
        if (n.serial >= newest) break;
        // The list belongs to a handle slot, so the target itself is compared too. Nested tweens
        // are left to their sequence.
        if (n.kind != NodeKind::Free && !n.dead && n.parent == NONE && n.targetBound &&
            n.target.Get() == target) {
            KillNode(n, complete);
            ++killed;
        }
        i = n.targetNext;
    }
    return killed;
}

int TweenManager::KillById(std::int64_t id, bool complete) {
    int killed = 0;
    // Tweens created by completion callbacks land past this count and are spared.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (active[i] == NONE) continue;
        Node& n = At(active[i]);
        if (n.kind == NodeKind::Free || n.dead || n.parent != NONE || n.id != id) continue;
        KillNode(n, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh each time, since a callback may have moved an entry into a sequence and
        // left a tombstone.
        if (active[i] == NONE) continue;
        Node& n = At(active[i]);
        if (n.kind == NodeKind::Free || n.dead || n.parent != NONE) continue;
        KillNode(n, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (std::uint32_t index = FirstOf(target); index != NONE; index = At(index).targetNext) {
        const Node& n = At(index);
        // Paused tweens count as well; only dead and nested ones are passed over.
        if (n.kind != NodeKind::Free && !n.dead && n.parent == NONE && n.targetBound &&
            n.target.Get() == target)
            return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int live = 0;
    for (std::uint32_t index : active) {
        if (index == NONE) continue;
        const Node& n = At(index);
        // A sequence counts as one, however many tweens it holds.
        if (n.kind != NodeKind::Free && !n.dead && n.parent == NONE) ++live;
    }
    return live;
}

bool TweenManager::Adopt(TweenId seqId, TweenId childId, double start, bool marksInsert) {
    Node* seq = Find(seqId);
    Node* child = Find(childId);
    if (!seq || !child) return false;  // an inert handle: whoever made it has said why
    if (seq->kind != NodeKind::Sequence) return false;
    if (seq->locked || seq->parent != NONE) {
        Log::Error("Sequence: cannot add to a sequence that has started playing or sits inside another");
        return false;
    }
    if (child == seq || child->parent != NONE || child->locked) {
        Log::Error("Sequence: a tween can join one sequence, before it has started playing");
        return false;
    }
    if (child->loops < 0) {
        Log::Error("Sequence: endless loops cannot be nested; the tween plays once");
        // The sequence's length must stay finite, and an endless child would make it infinite.
        child->loops = 1;
    }
    // From now on only the sequence drives it: it leaves the root list.
    for (std::size_t i = active.size(); i-- > 0;)
        if (active[i] == childId.index) {
            // Only blanked, not erased, because an update or a kill may be walking this list by
            // index; Compact closes the gap later.
            active[i] = NONE;
            break;
        }
    child->parent = seqId.index;
    child->locked = true;
    child->paused = false;
    child->startInParent = std::max(0.0, start);
    child->prev = seq->lastChild;
    child->next = NONE;
    if (seq->lastChild != NONE)
        At(seq->lastChild).next = childId.index;
    else
        seq->firstChild = childId.index;
    seq->lastChild = childId.index;
    // Stretches the sequence to the child's end, delay and loops included: a 2 s tween with 0.5 s
    // delay placed at 1 ends at 3.5. A child that fits inside changes nothing.
    seq->durationSeconds = static_cast<float>(
        std::max<double>(seq->durationSeconds, child->startInParent + FullDuration(*child)));
    if (marksInsert) seq->lastInsertStart = child->startInParent;
    return true;
}

}  // namespace tt
