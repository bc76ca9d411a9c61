// Tween: a handle to one animation of a value over time (world or local
// position, a jump, scale, rotation, any float / Vec3 / Color through a getter
// and setter, or a plain timer). The TweenManager of the current World owns
// the tween; the handle is (slot, generation), so once the tween has finished
// or been killed every call on the handle is a harmless no-op. Game code
// creates tweens from any phase with the static factories below
// (Tween::Move(transform, to, seconds).SetEase(Ease::OutBack)...); they first
// advance in the next tween update (frame phase 5).
#pragma once
#include <cstdint>
#include <limits>

#include "engine/color.h"
#include "engine/ease.h"
#include "engine/function.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

class Object;
class Transform;
class Sequence;

// Restart: every loop plays from the start. Yoyo: every other loop plays
// backwards. Incremental: every loop continues from where the last ended
// (sequences treat it as Restart).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
TT_ENUM_NAMES(LoopType, {static_cast<int>(LoopType::Restart), "Restart"},
              {static_cast<int>(LoopType::Yoyo), "Yoyo"},
              {static_cast<int>(LoopType::Incremental), "Incremental"});

// Fast: the shortest way to the end rotation. FastBeyond360: the Euler angles
// themselves are interpolated, so a turn by -200 degrees really goes 200
// degrees the long way (needed for swinging dials and spins).
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never matches a live tween
    bool operator==(const TweenId&) const = default;
};

// Settings and controls shared by Tween and Sequence; each setter returns the
// handle so calls chain. Time-shaping settings (delay, loops, update mode) of a
// tween that has been added to a sequence are refused: the sequence drives it.
template <class Self>
class TweenControl {
public:
    Self SetDelay(float seconds) const;
    // count: loops to play (1 = once); -1 = endless.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    // true: advanced by real time, so it runs while the time scale is 0.
    Self SetUpdate(bool unscaledTime = true) const;
    // Kill(target) also finds the tween by this object; destroying it ends the tween silently.
    Self SetTarget(Object* target) const;
    Self SetId(std::int64_t id) const;

    Self OnStart(Action callback) const;         // once, when the delay is over
    Self OnUpdate(Action callback) const;        // after every update that moved it
    Self OnStepComplete(Action callback) const;  // at the end of every loop (the last one too)
    Self OnComplete(Action callback) const;      // once, after the last loop

    // Stops it where it is; complete = true first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless tween ends its current loop) and fires the callbacks.
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;   // alive: not finished, not killed
    bool IsPlaying() const;  // alive and not paused
    // Seconds played after the delay (all loops, or only the current one).
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless). The delay is not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenId Id() const { return id; }
    bool operator==(const TweenControl& o) const { return id == o.id; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId i) : id(i) {}
    Self self() const { return Self(id); }
    TweenId id;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId i) : TweenControl(i) {}

    Tween SetEase(Ease ease) const;
    // The end value is an offset from the start value (taken when the tween starts).
    Tween SetRelative(bool relative = true) const;

    // ---- factories (the current World's manager) ----
    // A new tween follows DEFAULT_EASE (OutQuad) unless told otherwise. Tweens
    // keep running on inactive objects: kill them when an object goes back to
    // its pool. A null transform is logged and gives an inert handle.
    static Tween Move(Transform* t, const Vec3& worldPosition, float durationSeconds);
    static Tween MoveX(Transform* t, float x, float durationSeconds);
    static Tween MoveY(Transform* t, float y, float durationSeconds);
    static Tween MoveZ(Transform* t, float z, float durationSeconds);
    static Tween LocalMove(Transform* t, const Vec3& localPosition, float durationSeconds);
    static Tween LocalMoveX(Transform* t, float x, float durationSeconds);
    static Tween LocalMoveY(Transform* t, float y, float durationSeconds);
    static Tween LocalMoveZ(Transform* t, float z, float durationSeconds);
    // Straight to the end while hopping: jumps arcs, each a parabola jumpPower
    // above the line from start to end. The ease applies to the whole flight.
    static Tween Jump(Transform* t, const Vec3& worldPosition, float jumpPower, int jumps,
                      float durationSeconds);
    static Tween LocalJump(Transform* t, const Vec3& localPosition, float jumpPower, int jumps,
                           float durationSeconds);
    static Tween Scale(Transform* t, const Vec3& localScale, float durationSeconds);
    static Tween Scale(Transform* t, float uniformScale, float durationSeconds);
    static Tween Rotate(Transform* t, const Quat& worldRotation, float durationSeconds);
    static Tween Rotate(Transform* t, const Vec3& worldEulerDegrees, float durationSeconds,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Quat& localRotation, float durationSeconds);
    static Tween LocalRotate(Transform* t, const Vec3& localEulerDegrees, float durationSeconds,
                             RotateMode mode = RotateMode::Fast);
    // Kicks the local scale / local position by punch and springs back to where
    // it was; vibrato = half-swings, elasticity 0..1 = how far it swings back past the rest.
    static Tween PunchScale(Transform* t, const Vec3& punch, float durationSeconds, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, const Vec3& punch, float durationSeconds, int vibrato = 10,
                               float elasticity = 1.0f);
    // Jitters the local position / local scale by up to strength, fading out;
    // deterministic (no draw from the game's Random).
    static Tween ShakePosition(Transform* t, float strength, float durationSeconds, int vibrato = 10);
    static Tween ShakeScale(Transform* t, float strength, float durationSeconds, int vibrato = 10);

    // Any value through a getter and a setter. The start value is read when the
    // tween starts (its first update after the delay). owner is the target: a
    // destroyed owner ends the tween silently.
    static Tween To(Object* owner, Func<float()> getter, Func<void(float)> setter, float end,
                    float durationSeconds);
    static Tween To(Object* owner, Func<Vec3()> getter, Func<void(Vec3)> setter, const Vec3& end,
                    float durationSeconds);
    static Tween To(Object* owner, Func<Color()> getter, Func<void(Color)> setter, const Color& end,
                    float durationSeconds);

    // A timer: callback runs once after seconds (use SetTarget to tie it to an object).
    static Tween DelayedCall(float seconds, Action callback);

    // Every tween and sequence whose target is exactly this object (not its
    // children or components); nested tweens belong to their sequence.
    static int KillTarget(Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace tt
