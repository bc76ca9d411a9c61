/*
 * Implements the tween handles, which carry an id and look up their node in the current World's
 * TweenManager on each call, so a setting on an ended or empty handle does nothing. A factory
 * allocates a node, fills in what to animate, the end value and the duration, and returns a handle
 * to it. Chained settings then edit that node and return the handle again. Delay and relative mode
 * are accepted until the node has started; loops, clock and pausing are refused for a tween inside
 * a sequence.
 */
#include "engine/tween.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace tt {

namespace {

using Node = TweenManager::Node;
using Property = TweenManager::Property;
using Motion = TweenManager::Motion;

// Null when no World is current. Handle methods and the kill functions stay quiet in that case;
// factories go through ManagerFor, which logs it.
TweenManager* Manager() {
    World* w = World::CurrentOrNull();
    return w ? &w->Tweens() : nullptr;
}

// The node is looked up afresh for each call and the pointer is not kept, since the tween may have
// ended between two calls.
Node* NodeOf(TweenId id) {
    TweenManager* m = Manager();
    return m ? m->Find(id) : nullptr;
}

// The sequence owns the timing of the tweens inside it.
bool Reshapable(const Node& n, const char* what) {
    if (n.parent == TweenManager::NONE) return true;
    Log::Error("Tween.{}: ignored on a tween inside a sequence", what);
    return false;
}

// Negative values become 0, and so does NaN, because it fails the comparison.
float Seconds(float s) {
    return s > 0.0f ? s : 0.0f;
}

TweenManager* ManagerFor(const char* what) {
    TweenManager* m = Manager();
    if (!m) Log::Error("Tween.{}: no World is current", what);
    return m;
}

// Common path of the transform factories. Without a World or a target it logs the factory's name
// and returns an empty handle, on which further chained calls do nothing. In axisMask bit 0 stands
// for x, bit 1 for y and bit 2 for z, so the default 7 covers all three and MoveZ passes 4.
Tween MakeTransformTween(const char* what, Transform* t, Property property, Motion motion, const Vec4& to,
                         float durationSeconds, std::uint8_t axisMask = 7) {
    TweenManager* m = ManagerFor(what);
    if (!m) return {};
    if (!t) {
        Log::Error("Tween.{}: no target transform", what);
        return {};
    }
    const TweenId id = m->Allocate(TweenManager::NodeKind::Tweener);
    Node& n = *m->Find(id);
    n.property = property;
    n.motion = motion;
    n.to = to;
    n.axisMask = axisMask;
    n.durationSeconds = Seconds(durationSeconds);
    n.transform = t;
    m->BindSubject(n, t, t->gameObject());
    // A later SetEase still replaces this.
    if (motion == Motion::Punch || motion == Motion::Shake) n.ease = Ease::Linear;  // the decay is built in
    return Tween(id);
}

// Puts the value on one axis and leaves 0 on the others; the mask passed along with it tells which
// component was meant.
Vec4 Axis(int axis, float value) {
    Vec4 v(0.0f);
    v[axis] = value;
    return v;
}

// Counterpart of MakeTransformTween for values reached through a getter and setter. The owner may
// be null: the tween is then made without a subject, where a missing transform would be an error.
template <class F>
Tween MakeCustom(Object* owner, F&& bind, const Vec4& to, float durationSeconds) {
    TweenManager* m = ManagerFor("To");
    if (!m) return {};
    const TweenId id = m->Allocate(TweenManager::NodeKind::Tweener);
    Node& n = *m->Find(id);
    n.property = Property::Custom;
    n.to = to;
    n.durationSeconds = Seconds(durationSeconds);
    // bind runs here and is not stored, so the callers' lambdas may capture their arguments by
    // reference and move out of them.
    bind(n);
    if (owner) m->BindSubject(n, owner);
    return Tween(id);
}

}  // namespace

// ---------------------------------------------------------------- shared controls

template <class Self>
Self TweenControl<Self>::SetDelay(float seconds) const {
    // The sequence check comes before the started check, so a tween inside a sequence logs an
    // error, while one that has already started ignores the new delay without a message.
    if (Node* n = NodeOf(id); n && Reshapable(*n, "SetDelay") && !n->started)
        n->delaySeconds = Seconds(seconds);
    return self();
}

template <class Self>
Self TweenControl<Self>::SetLoops(int count, LoopType type) const {
    if (Node* n = NodeOf(id); n && Reshapable(*n, "SetLoops")) {
        // Negative counts are stored as -1, meaning endless, and 0 is raised to 1: -5 becomes -1,
        // 0 becomes 1, and 3 stays 3.
        n->loops = count < 0 ? -1 : std::max(1, count);
        n->loopType = type;
    }
    return self();
}

template <class Self>
Self TweenControl<Self>::SetUpdate(bool unscaledTime) const {
    if (Node* n = NodeOf(id); n && Reshapable(*n, "SetUpdate")) n->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self TweenControl<Self>::SetTarget(Object* target) const {
    // Finding a node proves there is a manager, so Manager() needs no second check here. Targets,
    // ids and callbacks do not affect timing and are accepted inside a sequence too.
    if (Node* n = NodeOf(id)) Manager()->BindTarget(*n, target);
    return self();
}

template <class Self>
Self TweenControl<Self>::SetId(std::int64_t value) const {
    if (Node* n = NodeOf(id)) n->id = value;
    return self();
}

template <class Self>
Self TweenControl<Self>::OnStart(Action callback) const {
    // Each event has one slot: setting a callback again replaces the earlier one. The same holds
    // for the other three events.
    if (Node* n = NodeOf(id)) n->onStart = std::move(callback);
    return self();
}

template <class Self>
Self TweenControl<Self>::OnUpdate(Action callback) const {
    if (Node* n = NodeOf(id)) n->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self TweenControl<Self>::OnStepComplete(Action callback) const {
    if (Node* n = NodeOf(id)) n->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self TweenControl<Self>::OnComplete(Action callback) const {
    if (Node* n = NodeOf(id)) n->onComplete = std::move(callback);
    return self();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) const {
    // Passed to the manager without the sequence check that Pause and Play make.
    if (Node* n = NodeOf(id)) Manager()->KillNode(*n, complete);
}

template <class Self>
void TweenControl<Self>::Complete() const {
    Kill(true);
}

template <class Self>
void TweenControl<Self>::Pause() const {
    // Only a flag changes; the node and its progress stay, so Play resumes from the same point.
    if (Node* n = NodeOf(id); n && Reshapable(*n, "Pause")) n->paused = true;
}

template <class Self>
void TweenControl<Self>::Play() const {
    if (Node* n = NodeOf(id); n && Reshapable(*n, "Play")) n->paused = false;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    // True while the node exists, so a paused tween is still active.
    return NodeOf(id) != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const Node* n = NodeOf(id);
    // Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
    return n && !n->paused;
}

template <class Self>
float TweenControl<Self>::Elapsed(bool includeLoops) const {
    const Node* n = NodeOf(id);
    if (!n) return 0.0f;
    // total includes the delay, so during the delay the difference is negative and is raised to 0.
    const double played = std::max(0.0, n->total - n->delaySeconds);
    if (includeLoops) return static_cast<float>(played);
    const double d = n->durationSeconds;
    if (d <= 0) return 0.0f;
    // With a delay of 1, a duration of 2 and a total of 6, played is 5; at loopIndex 2 that leaves
    // 5 - 4 = 1 second into the current loop. The clamp keeps the result within one loop.
    return static_cast<float>(std::clamp(played - static_cast<double>(n->loopIndex) * d, 0.0, d));
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    const Node* n = NodeOf(id);
    if (!n) return 0.0f;
    if (!includeLoops) return n->durationSeconds;
    // Endless tweens are caught here, since multiplying by -1 would give a negative length. The
    // delay is not part of either result.
    if (n->loops < 0) return std::numeric_limits<float>::infinity();
    return n->durationSeconds * static_cast<float>(n->loops);
}

template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    const Node* n = NodeOf(id);
    if (!n) return 0;
    // A completed tween reports its full loop count whatever its loopIndex says.
    return n->completed ? n->loops : static_cast<int>(n->loopIndex);
}

// The member templates are defined in this source file, so other files can link against them only
// for the handle types instantiated here. A new handle type needs its own line.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// ---------------------------------------------------------------- tween settings

Tween Tween::SetEase(Ease ease) const {
    // Accepted after the start as well, unlike SetRelative.
    if (Node* n = NodeOf(id)) n->ease = ease;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Once the tween has started the call is ignored without a message.
    if (Node* n = NodeOf(id); n && !n->started) n->relative = relative;
    return *this;
}

// ---------------------------------------------------------------- factories

Tween Tween::Move(Transform* t, const Vec3& p, float s) {
    return MakeTransformTween("Move", t, Property::Position, Motion::Lerp, Vec4(p, 0.0f), s);
}
Tween Tween::MoveX(Transform* t, float x, float s) {
    // Moving to x = 5 stores the end value (5, 0, 0, 0) with mask 1; the zeros are fillers, not
    // targets for y and z.
    return MakeTransformTween("MoveX", t, Property::Position, Motion::Lerp, Axis(0, x), s, 1);
}
Tween Tween::MoveY(Transform* t, float y, float s) {
    return MakeTransformTween("MoveY", t, Property::Position, Motion::Lerp, Axis(1, y), s, 2);
}
Tween Tween::MoveZ(Transform* t, float z, float s) {
    return MakeTransformTween("MoveZ", t, Property::Position, Motion::Lerp, Axis(2, z), s, 4);
}
Tween Tween::LocalMove(Transform* t, const Vec3& p, float s) {
    return MakeTransformTween("LocalMove", t, Property::LocalPosition, Motion::Lerp, Vec4(p, 0.0f), s);
}
Tween Tween::LocalMoveX(Transform* t, float x, float s) {
    return MakeTransformTween("LocalMoveX", t, Property::LocalPosition, Motion::Lerp, Axis(0, x), s, 1);
}
Tween Tween::LocalMoveY(Transform* t, float y, float s) {
    return MakeTransformTween("LocalMoveY", t, Property::LocalPosition, Motion::Lerp, Axis(1, y), s, 2);
}
Tween Tween::LocalMoveZ(Transform* t, float z, float s) {
    return MakeTransformTween("LocalMoveZ", t, Property::LocalPosition, Motion::Lerp, Axis(2, z), s, 4);
}

Tween Tween::Jump(Transform* t, const Vec3& p, float jumpPower, int jumps, float s) {
    Tween tween = MakeTransformTween("Jump", t, Property::Position, Motion::Jump, Vec4(p, 0.0f), s);
    // If the factory failed, the empty handle finds no node and the jump settings are skipped,
    // leaving the caller with that empty handle. The punch and shake factories rely on the same
    // check.
    if (Node* n = NodeOf(tween.Id())) {
        n->power = jumpPower;
        // A count of 0 or less becomes a single jump.
        n->count = std::max(1, jumps);
    }
    return tween;
}
Tween Tween::LocalJump(Transform* t, const Vec3& p, float jumpPower, int jumps, float s) {
    Tween tween = MakeTransformTween("LocalJump", t, Property::LocalPosition, Motion::Jump, Vec4(p, 0.0f), s);
    if (Node* n = NodeOf(tween.Id())) {
        n->power = jumpPower;
        n->count = std::max(1, jumps);
    }
    return tween;
}

Tween Tween::Scale(Transform* t, const Vec3& scale, float s) {
    return MakeTransformTween("Scale", t, Property::LocalScale, Motion::Lerp, Vec4(scale, 0.0f), s);
}
Tween Tween::Scale(Transform* t, float uniform, float s) {
    return Scale(t, Vec3(uniform), s);
}

Tween Tween::Rotate(Transform* t, const Quat& q, float s) {
    const Quat n = glm::normalize(q);
    // The quaternion is stored as x, y, z, w by name, so whoever reads the end value back must use
    // this order and not the w-first order of the Quat constructor.
    return MakeTransformTween("Rotate", t, Property::Rotation, Motion::Lerp, Vec4(n.x, n.y, n.z, n.w), s);
}
Tween Tween::Rotate(Transform* t, const Vec3& euler, float s, RotateMode mode) {
    // The angles are kept as angles here, because a quaternion cannot hold full turns: as an
    // orientation, 360 degrees equals 0 and the spin would be lost.
    if (mode == RotateMode::FastBeyond360)
        return MakeTransformTween("Rotate", t, Property::Rotation, Motion::Euler, Vec4(euler, 0.0f), s);
    return Rotate(t, math::Euler(euler), s);
}
Tween Tween::LocalRotate(Transform* t, const Quat& q, float s) {
    const Quat n = glm::normalize(q);
    return MakeTransformTween("LocalRotate", t, Property::LocalRotation, Motion::Lerp,
                              Vec4(n.x, n.y, n.z, n.w), s);
}
Tween Tween::LocalRotate(Transform* t, const Vec3& euler, float s, RotateMode mode) {
    // Same choice as in Rotate: angles keep full turns, while the other modes go through a
    // quaternion.
    if (mode == RotateMode::FastBeyond360)
        return MakeTransformTween("LocalRotate", t, Property::LocalRotation, Motion::Euler, Vec4(euler, 0.0f),
                                  s);
    return LocalRotate(t, math::Euler(euler), s);
}

Tween Tween::PunchScale(Transform* t, const Vec3& punch, float s, int vibrato, float elasticity) {
    Tween tween =
        MakeTransformTween("PunchScale", t, Property::LocalScale, Motion::Punch, Vec4(punch, 0.0f), s);
    if (Node* n = NodeOf(tween.Id())) {
        // For a punch, the node's end value holds the punch vector, count the vibrato (at least 1)
        // and power the elasticity, limited to 0..1.
        n->count = std::max(1, vibrato);
        n->power = math::Clamp01(elasticity);
    }
    return tween;
}
Tween Tween::PunchPosition(Transform* t, const Vec3& punch, float s, int vibrato, float elasticity) {
    Tween tween =
        MakeTransformTween("PunchPosition", t, Property::LocalPosition, Motion::Punch, Vec4(punch, 0.0f), s);
    if (Node* n = NodeOf(tween.Id())) {
        n->count = std::max(1, vibrato);
        n->power = math::Clamp01(elasticity);
    }
    return tween;
}
Tween Tween::ShakePosition(Transform* t, float strength, float s, int vibrato) {
    Tween tween =
        MakeTransformTween("ShakePosition", t, Property::LocalPosition, Motion::Shake, Vec4(0.0f), s);
    if (Node* n = NodeOf(tween.Id())) {
        n->count = std::max(1, vibrato);
        n->power = strength;
        // Each shake takes a new seed from the manager. The manager exists here, since the node
        // was just found in it.
        n->seed = Manager()->NextSeed();
    }
    return tween;
}
Tween Tween::ShakeScale(Transform* t, float strength, float s, int vibrato) {
    Tween tween = MakeTransformTween("ShakeScale", t, Property::LocalScale, Motion::Shake, Vec4(0.0f), s);
    if (Node* n = NodeOf(tween.Id())) {
        n->count = std::max(1, vibrato);
        n->power = strength;
        // Set up like ShakePosition, but applied to the local scale.
        n->seed = Manager()->NextSeed();
    }
    return tween;
}

Tween Tween::To(Object* owner, Func<float()> getter, Func<void(float)> setter, float end, float s) {
    // Checked before a node is allocated, so a missing function leaves nothing behind in the
    // manager.
    if (!getter || !setter) {
        Log::Error("Tween.To: a getter and a setter are needed");
        return {};
    }
    return MakeCustom(
        owner,
        [&](Node& n) {
            // Nodes work on Vec4 for all value types, so a float travels in x and the setter
            // unpacks it again. The functions are moved into the wrappers, which then own them.
            n.getter = [g = std::move(getter)]() { return Vec4(g(), 0.0f, 0.0f, 0.0f); };
            n.setter = [f = std::move(setter)](const Vec4& v) { f(v.x); };
        },
        Vec4(end, 0.0f, 0.0f, 0.0f), s);
}

Tween Tween::To(Object* owner, Func<Vec3()> getter, Func<void(Vec3)> setter, const Vec3& end, float s) {
    if (!getter || !setter) {
        Log::Error("Tween.To: a getter and a setter are needed");
        return {};
    }
    return MakeCustom(
        owner,
        [&](Node& n) {
            n.getter = [g = std::move(getter)]() { return Vec4(g(), 0.0f); };
            // Drops w, which was added as 0 to fill the fourth component.
            n.setter = [f = std::move(setter)](const Vec4& v) { f(Vec3(v)); };
        },
        Vec4(end, 0.0f), s);
}

Tween Tween::To(Object* owner, Func<Color()> getter, Func<void(Color)> setter, const Color& end, float s) {
    if (!getter || !setter) {
        Log::Error("Tween.To: a getter and a setter are needed");
        return {};
    }
    return MakeCustom(
        owner,
        [&](Node& n) {
            n.getter = [g = std::move(getter)]() {
                const Color c = g();
                return Vec4(c.r, c.g, c.b, c.a);
            };
            // A colour uses all four components, so alpha is animated along with r, g and b.
            n.setter = [f = std::move(setter)](const Vec4& v) { f(Color(v.x, v.y, v.z, v.w)); };
        },
        Vec4(end.r, end.g, end.b, end.a), s);
}

// A tween that is given no property, subject or setter: its duration is the wait and its
// completion is the call. With seconds = 2, Duration(false) answers 2, and a negative wait becomes
// 0.
Tween Tween::DelayedCall(float seconds, Action callback) {
    TweenManager* m = ManagerFor("DelayedCall");
    if (!m) return {};
    const TweenId id = m->Allocate(TweenManager::NodeKind::Tweener);
    Node& n = *m->Find(id);
    n.durationSeconds = Seconds(seconds);
    // The callback sits in the ordinary completion slot, so calling OnComplete on the returned
    // handle replaces it.
    n.onComplete = std::move(callback);
    return Tween(id);
}

int Tween::KillTarget(Object* target, bool complete) {
    TweenManager* m = Manager();
    // Without a World there is nothing to kill, so the answer is 0 and no error is logged; KillAll
    // does the same.
    return m ? m->Kill(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    TweenManager* m = Manager();
    // A missing World counts as not tweening.
    return m && m->IsTweening(target);
}

}  // namespace tt
