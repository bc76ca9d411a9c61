/*
 * Runs tweens and sequences through counted frames and checks values, callbacks and handles at the
 * exact frame where each should change. A test creates a tween, chains its settings before
 * stepping, then calls Frames; the update writes to a transform or through a setter lambda, and
 * callbacks raise counters or note events. The ease tests stand apart and evaluate the curves
 * directly, with no world. The others share the fixture's world, whose frame count gives the
 * events their stamps. Most lambdas capture test locals by reference, so a tween must be finished,
 * killed or no longer updated once those locals are gone.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "harness.h"

namespace tt::test {
namespace {

// Expected frame counts come from this step: 0.5 s is 30 frames, 0.25 s is 15. It has to match the
// step Frames takes when none is given.
constexpr float DT = 1.0f / 60.0f;

class TweenTest : public EngineTest {
protected:
    Transform* MakeTransform(const char* name = "t", Vec3 position = Vec3(0)) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }
    // Steps frames until pred holds (at most limit); returns the frame count it took, or -1.
    template <class P>
    int FramesUntil(P pred, int limit = 1000) {
        // A frame is run before the first check, so a condition that already holds still gives 1,
        // not 0.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (pred()) return i;
        }
        return -1;
    }
    std::vector<std::string> events;
    // Stamps the event with the current frame, as in "scale@30", so one list comparison checks
    // both order and timing. A new world counts from 0, so events before the first step end in
    // "@0".
    void Note(std::string what) { events.push_back(what + "@" + std::to_string(world.time.frameCount)); }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// ------------------------------------------------------------------ eases

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndNamesRoundTrip) {
    for (const EnumEntry& entry : EnumTraits<Ease>::Entries()) {
        const Ease e = static_cast<Ease>(entry.value);
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f) << entry.name;
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f) << entry.name;
        // Progress outside 0 to 1 is held at the nearer end, so overshooting time cannot push a
        // value past its end, even on curves that overshoot in the middle.
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f) << entry.name;
        EXPECT_EQ(EaseEvaluate(e, 1.5f), 1.0f) << entry.name;
        // Begins as Linear, so a parse that reports success without writing the result fails for
        // the other names.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EnumParse(entry.name, parsed)) << entry.name;
        EXPECT_EQ(parsed, e);
    }
    // Ties the name table to the enum: the last value plus one must equal the number of entries.
    // It relies on InOutBounce staying last and the values running from 0 without gaps, so a new
    // curve added after it must be reflected here.
    EXPECT_EQ(EnumTraits<Ease>::Entries().size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
}

TEST(EaseTest, EachNameFollowsItsOwnCurve) {
    // The numbers can be worked out by hand. InQuart at 0.5 is 0.5 to the fourth, 0.0625, and
    // InExpo is 2 to the power -5, 0.03125. An In and its Out add up to 1 at 0.5, as with
    // -0.015625 and 1.015625 for the elastic pair. An InOut at 0.25 is half its In at 0.5, so
    // InOutQuad gives 0.25 / 2 = 0.125.
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Reference points of the classic curves: a name wired to the wrong curve shows here.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.133975f},
        {Ease::OutCirc, 0.5f, 0.866025f},
        {Ease::InOutCirc, 0.25f, 0.066987f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.087698f},
        {Ease::OutBack, 0.5f, 1.087698f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.117188f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 2e-4f) << EnumName(c.ease) << " at " << c.t;
    // The two halves of an InOut curve meet in the middle, so a half that is scaled or shifted
    // wrongly shows up at this point.
    for (Ease symmetric : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                           Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack})
        EXPECT_NEAR(EaseEvaluate(symmetric, 0.5f), 0.5f, 1e-4f) << EnumName(symmetric);
}

// ------------------------------------------------------------------ timing

TEST_F(TweenTest, CompletesOnceOnTheFrameItsDelayAndDurationRunOutAndLandsExactly) {
    struct Case {
        Ease ease;
        float delaySeconds, durationSeconds;
        // Counted from the frame of creation, delay included: 0.25 s of delay and 1 s of movement
        // make 15 + 60 = 75. With no delay and no duration it is 1, since the tween still needs
        // one update to finish.
        int completionFrame;
        float frameSeconds = DT;
    };
    const Case cases[] = {
        {Ease::Linear, 0.0f, 1.0f, 60},
        {Ease::OutQuad, 0.5f, 0.5f, 60},
        {Ease::InOutElastic, 0.25f, 1.0f, 75},
        {Ease::OutBack, 0.0f, 0.25f, 15},
        {Ease::InExpo, 1.0f, 0.0f, 60},
        {Ease::OutBounce, 0.0f, 0.0f, 1},
        {Ease::InOutCirc, 0.0f, 1e-7f, 1},
        {Ease::OutExpo, 2.0f, 1.5f, 210},
        // Three float 0.1 s frames sum to a hair less than the float 0.3 s.
        {Ease::InOutSine, 0.0f, 0.3f, 3, 0.1f},
        {Ease::InQuart, 0.2f, 0.1f, 3, 0.1f},
    };
    // These end values have no exact float form, so start plus the full difference may miss them
    // by a rounding step. The exact comparison further down asks for the end value itself.
    const Vec3 start(1, 2, 3), end(-4.1f, 0.7f, 9.3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.ease)) + " delay " + std::to_string(c.delaySeconds) +
                     " duration " + std::to_string(c.durationSeconds));
        Transform* t = MakeTransform("mover", start);
        int completions = 0, starts = 0;
        std::int64_t completedAt = -1;
        Tween::Move(t, end, c.durationSeconds)
            .SetEase(c.ease)
            .SetDelay(c.delaySeconds)
            .OnStart([&] { ++starts; })
            .OnComplete([&] {
                ++completions;
                completedAt = Time::FrameCount();
            });
        // The world keeps running from case to case, so completion is measured from this frame and
        // not from zero.
        const std::int64_t first = world.time.frameCount;
        // Rounded, not truncated: a quotient a hair under 15 would otherwise lose a whole frame of
        // the delay.
        const int delayFrames = static_cast<int>(std::lround(c.delaySeconds / c.frameSeconds));
        // Stops one frame short of the delay's end. With no delay, or one of a single frame, there
        // is no earlier frame to look at.
        if (delayFrames > 1) {
            Frames(delayFrames - 1, c.frameSeconds);
            EXPECT_EQ(t->Position(), start) << "the delay holds the start value";
            EXPECT_EQ(starts, 0);
        }
        // Brings the total to one frame before completion. For 0.5 s of delay and 0.5 s of
        // movement, 29 frames have run, so 60 - 1 - 29 = 30 more follow and the next single frame
        // is the 60th. When the count comes to 0, no frame is stepped here.
        Frames(c.completionFrame - 1 - static_cast<int>(world.time.frameCount - first), c.frameSeconds);
        EXPECT_EQ(completions, 0) << "not a frame early";
        Frames(1, c.frameSeconds);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt - first, c.completionFrame);
        EXPECT_EQ(t->Position(), end) << "lands exactly";
        Frames(30);
        EXPECT_EQ(completions, 1) << "fires once";
        EXPECT_EQ(starts, 1);
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    float value = 0.0f;
    GameObject* owner = GameObject::Create("owner");
    Tween::To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    value = 4.0f;  // something else moves it while the tween waits
    // The first 15 frames use up the delay, when the getter is read and gives 4. The next 30 are
    // half of the one-second movement: 4 + (10 - 4) * 0.5 = 7, where a start taken at creation
    // would give 5.
    Frames(15 + 30);
    EXPECT_NEAR(value, 7.0f, 1e-3f) << "half-way from 4, not from 0";
    Frames(30);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = MakeTransform("t", Vec3(1, 1, 1));
    Tween::LocalMove(t, Vec3(2, 0, -1), 0.5f).SetRelative();
    // Both tweens touch y. The full move holds it at 1 + 0, so the 6 comes from this one, which
    // has to write after the tween created before it.
    Tween::LocalMoveY(t, 5.0f, 0.5f).SetRelative();
    Frames(30);
    ExpectNear(t->LocalPosition(), Vec3(3, 6, 0));
}

// ------------------------------------------------------------------ loops

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementWithAStepCallbackPerLoop) {
    struct Case {
        LoopType type;
        int loops;
        // Frame 40 is 10 frames into a 30-frame loop. Restart has gone a third of the way up
        // again, Yoyo is a third of the way back from 1, at 2/3, and Incremental adds the third to
        // the 1 already gained.
        float atFrame40;  // 0.667 s into 0.5 s loops: a third into the second loop
        float final;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.0f / 3.0f, 1.0f},
        {LoopType::Yoyo, 2, 2.0f / 3.0f, 0.0f},
        {LoopType::Yoyo, 3, 2.0f / 3.0f, 1.0f},
        {LoopType::Incremental, 3, 4.0f / 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " x" + std::to_string(c.loops));
        Transform* t = MakeTransform();
        int steps = 0, completions = 0;
        Tween tween = Tween::LocalMoveX(t, 1.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        Frames(30);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        Frames(10);
        EXPECT_NEAR(t->LocalPosition().x, c.atFrame40, 1e-3f);
        // Steps exactly to the end of the last loop: 50 more frames for three loops, 20 for two.
        Frames(30 * c.loops - 40);
        // The last loop counts as a step as well, so steps equals the number of loops, while
        // completion is reported once for the whole tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t->LocalPosition().x, c.final);
        EXPECT_FALSE(tween.IsActive());
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TweenTest, EndlessLoopsStepForeverUntilKilled) {
    Transform* t = MakeTransform();
    int steps = 0, completions = 0;
    Tween tween = Tween::LocalMoveZ(t, 0.5f, 0.25f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });
    // With -1 loops there is no total length, and callers get infinity, not the length of one
    // loop.
    EXPECT_TRUE(std::isinf(tween.Duration()));
    Frames(120);
    // 120 frames are 2 s, which holds eight legs of 0.25 s.
    EXPECT_EQ(steps, 8);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(t->LocalPosition().z, 0.0f, 1e-4f) << "an even number of legs is back at the start";
    tween.Kill();
    Frames(60);
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Transform* t = MakeTransform();
    int completions = 0;
    Tween tween = Tween::LocalMoveX(t, 2.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(40);
    // Takes effect at once, with no frame in between. An endless tween has no final loop to jump
    // to, so it goes to the end of the one it is in, here the second.
    tween.Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_FALSE(tween.IsActive());
}

// ------------------------------------------------------------------ time scale

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozenAndScaledOnesWait) {
    Transform* panel = MakeTransform("panel");
    Transform* item = MakeTransform("item");
    bool panelDone = false, itemDone = false;
    // SetUpdate(true) makes the tween count real frame time, so its 0.3 s pass in 18 frames
    // although the time scale is 0.
    Tween::Scale(panel, 2.0f, 0.3f).SetUpdate(true).OnComplete([&] { panelDone = true; });
    Tween::Scale(item, 2.0f, 0.3f).OnComplete([&] { itemDone = true; });
    Time::SetTimeScale(0.0f);
    Frames(18);
    EXPECT_TRUE(panelDone);
    EXPECT_EQ(panel->LocalScale(), Vec3(2.0f));
    EXPECT_FALSE(itemDone);
    EXPECT_EQ(item->LocalScale(), Vec3(1.0f)) << "a scaled tween does not even start";
    Time::SetTimeScale(0.5f);
    // The frozen frames gave the item nothing, so it still needs its full 0.3 s. At half speed
    // that is 36 frames, and any time gained while frozen would lower the number.
    EXPECT_EQ(FramesUntil([&] { return itemDone; }), 36);
}

// ------------------------------------------------------------------ kill

TEST_F(TweenTest, KillTargetStopsOrCompletesEveryTweenOnIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        Transform* t = MakeTransform();
        Transform* other = MakeTransform("other");
        int completions = 0, otherCompletions = 0;
        Tween::Move(t, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Tween::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++completions; });
        Tween::Move(other, Vec3(5, 0, 0), 1.0f).OnComplete([&] { ++otherCompletions; });
        Frames(30);
        EXPECT_TRUE(Tween::IsTweening(t));
        // The result counts the tweens ended on this target, move and scale, and leaves out the
        // one on the other object. Ending and completing both happen inside the call, so the
        // checks below need no frame.
        EXPECT_EQ(Tween::KillTarget(t, complete), 2);
        EXPECT_FALSE(Tween::IsTweening(t));
        if (complete) {
            EXPECT_EQ(completions, 2);
            EXPECT_EQ(t->Position(), Vec3(10, 0, 0));
            EXPECT_EQ(t->LocalScale(), Vec3(3.0f));
        } else {
            EXPECT_EQ(completions, 0);
            EXPECT_NEAR(t->Position().x, 5.0f, 1e-3f);
        }
        // Kept to show that a tween which was stopped, or completed, writes nothing more in the
        // following second.
        const Vec3 held = t->Position();
        Frames(60);
        EXPECT_EQ(t->Position(), held);
        EXPECT_EQ(completions, complete ? 2 : 0);
        EXPECT_EQ(otherCompletions, 1) << "tweens on other targets go on";
        Object::Destroy(t->gameObject());
        Object::Destroy(other->gameObject());
        // Destruction is carried out by stepping a frame, so the next round begins without these
        // two objects.
        Frames(1);
    }
}

// Kill(target) goes by each tween's target as it is now: tweens re-targeted
// onto it or away from it, timers tied to it, and completions in creation
// order; a tween made by a completion is not killed with the others.
TEST_F(TweenTest, KillTargetFollowsRetargetingAndCompletesInCreationOrder) {
    Transform* t = MakeTransform("t");
    Transform* other = MakeTransform("other");
    std::vector<std::string> order;
    Tween::Move(t, Vec3(1, 0, 0), 1.0f).OnComplete([&] { order.push_back("move"); });
    // Made on the other object, then tied to t: it is t's now.
    Tween::Scale(other, 2.0f, 1.0f).OnComplete([&] { order.push_back("scale of other"); }).SetTarget(t);
    // Made on t, then tied to the other object: no longer t's.
    Tween::MoveX(t, 4.0f, 1.0f).OnComplete([&] { order.push_back("moved away"); }).SetTarget(other);
    Tween::DelayedCall(5.0f, [&] {
        order.push_back("timer");
        Tween::DelayedCall(0.5f, [&] { order.push_back("made by a completion"); }).SetTarget(t);
    }).SetTarget(t);
    Frames(1);
    // The three are the move, the scale moved over from the other object, and the timer. MoveX was
    // tied elsewhere and is left out, and the timer created while this call runs is not counted.
    EXPECT_EQ(Tween::KillTarget(t, true), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "scale of other", "timer"}));
    EXPECT_TRUE(Tween::IsTweening(t)) << "the completion's own tween lives on";
    EXPECT_TRUE(Tween::IsTweening(other));
    // Enough for both survivors: the half-second timer ends first, and the one-second MoveX,
    // already one frame in, ends last.
    Frames(60);
    EXPECT_EQ(order.back(), "moved away");
    EXPECT_EQ(std::count(order.begin(), order.end(), "made by a completion"), 1);
}

// A destroyed object's tweens wait for the next update to be cleared; a new
// object may take its handle slot meanwhile and must not see them as its own.
TEST_F(TweenTest, ANewObjectInADestroyedOnesSlotHasNoneOfItsTweens) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Transform* old = MakeTransform("old");
        int oldCompletions = 0;
        Tween::Move(old, Vec3(3, 0, 0), 1.0f).OnComplete([&] { ++oldCompletions; });
        Frames(1);
        Object::Destroy(old->gameObject());
        // This frame carries out the destruction and frees the object's slot before the new object
        // is made.
        Frames(1);
        Transform* fresh = MakeTransform("fresh");
        EXPECT_FALSE(Tween::IsTweening(fresh));
        // Asking for completion makes the check stricter: an old tween mistaken for the new
        // object's would raise the count and also run its callback.
        EXPECT_EQ(Tween::KillTarget(fresh, true), 0);
        EXPECT_EQ(oldCompletions, 0);
        int freshCompletions = 0;
        Tween::Move(fresh, Vec3(1, 0, 0), 0.5f).OnComplete([&] { ++freshCompletions; });
        EXPECT_EQ(Tween::KillTarget(fresh, true), 1);
        EXPECT_EQ(freshCompletions, 1);
        Frames(2);
        EXPECT_EQ(oldCompletions, 0);
        Object::Destroy(fresh->gameObject());
        Frames(1);
    }
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    Transform* t = MakeTransform();
    GameObject* owner = GameObject::Create("owner");
    float value = 0.0f;
    int callbacks = 0;
    Tween move = Tween::Jump(t, Vec3(3, 0, 0), 1.0f, 1, 1.0f).OnComplete([&] { ++callbacks; });
    Tween fade = Tween::To(
                     owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     .OnComplete([&] { ++callbacks; });
    // A delayed call has no object of its own. SetTarget ties it to the owner, so it ends with the
    // owner and does not fire at 0.5 s.
    Tween timer = Tween::DelayedCall(0.5f, [&] { ++callbacks; }).SetTarget(owner);
    int updates = 0;
    move.OnUpdate([&] { ++updates; });
    Frames(10);
    Object::Destroy(t->gameObject());
    Object::Destroy(owner);
    // Read after Destroy but before the next frame, so even one more update of the dying objects'
    // tweens would show as a difference.
    const int updatesAtDestroy = updates;
    const float valueAtDestroy = value;
    // 100 frames in all go well past the one-second durations, so each of these callbacks would
    // have fired had its tween lived.
    Frames(90);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(updates, updatesAtDestroy) << "a pending destroy already stops it";
    EXPECT_EQ(value, valueAtDestroy);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceEndsSilentlyWhenAChildTargetIsDestroyed) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    int callbacks = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tween::Move(a, Vec3(1, 0, 0), 0.5f))
                       .Append(Tween::Move(b, Vec3(1, 0, 0), 0.5f))
                       .AppendCallback([&] { ++callbacks; })
                       .OnComplete([&] { ++callbacks; });
    Frames(10);
    // At frame 10 the first move is still running and b's has not begun. Losing a later child's
    // target is enough to end the whole sequence, which would otherwise have finished at frame 60.
    Object::Destroy(b->gameObject());
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(seq.IsActive());
}

// ------------------------------------------------------------------ handles

TEST_F(TweenTest, HandleOfAFinishedTweenIsInertEvenWhenItsSlotIsReused) {
    Transform* t = MakeTransform();
    int oldCompletions = 0;
    Tween old = Tween::LocalMoveX(t, 1.0f, 0.1f).OnComplete([&] { ++oldCompletions; });
    Frames(6);
    ASSERT_EQ(oldCompletions, 1);
    EXPECT_FALSE(old.IsActive());
    // A stale handle answers with zero, not with the time of whichever tween now uses the slot.
    EXPECT_EQ(old.Elapsed(), 0.0f);

    bool freshDone = false;
    Tween fresh =
        Tween::LocalMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { freshDone = true; });
    EXPECT_EQ(fresh.Id().index, old.Id().index) << "the slot is recycled (that is what makes this test bite)";
    // Each of these settings would spoil the fresh tween if it got through: a different curve,
    // more loops or a 3 s wait would all miss the value expected 15 frames later.
    old.SetEase(Ease::InBounce).SetLoops(4).SetDelay(3.0f).OnComplete([&] { ++oldCompletions; });
    old.Pause();
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(15);
    // The fresh tween starts from 1, where the first one ended, and half of the remaining 4 brings
    // it to 3.
    EXPECT_NEAR(t->LocalPosition().x, 1.0f + 4.0f * 0.5f, 1e-3f) << "fresh kept its own linear settings";
    Frames(15);
    EXPECT_TRUE(freshDone);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_FALSE(Tween().IsActive()) << "a default handle is inert too";
}

TEST_F(TweenTest, PausedTweenHoldsAndPlayResumes) {
    Transform* t = MakeTransform();
    Tween tween = Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // A paused tween is not playing but still alive, so its handle keeps working and Play can
    // resume it.
    EXPECT_TRUE(tween.IsActive());
    Frames(60);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-3f);
    tween.Play();
    // The 60 paused frames did not count, so the remaining half second still takes 30.
    Frames(30);
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStillStartsThenEnds) {
    Transform* t = MakeTransform("t", Vec3(0, 0, 0));
    Tween tween =
        Tween::Move(t, Vec3(0, 0, 4), 1.0f).SetDelay(5.0f).OnStart([&] { Note("start"); }).OnComplete([&] {
            Note("complete");
        });
    // No frame has run, so both events carry frame 0. Complete skips the 5 s delay, but OnStart
    // still comes before OnComplete, so code that prepares something in OnStart can rely on it.
    tween.Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"start@0", "complete@0"}));
    EXPECT_EQ(t->Position(), Vec3(0, 0, 4));
    tween.Complete();
    EXPECT_EQ(events.size(), 2u);
}

// ------------------------------------------------------------------ motions

TEST_F(TweenTest, JumpArcsOverTheStraightLineAndLandsOnTheTarget) {
    Transform* one = MakeTransform("one");
    Transform* two = MakeTransform("two");
    Tween::Jump(one, Vec3(2, 1, 0), 1.5f, 1, 1.0f).SetEase(Ease::Linear);
    Tween::Jump(two, Vec3(2, 0, 0), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(one->Position().y, 0.25f + 1.5f * 0.75f, 1e-3f) << "parabola: 4 u (1 - u) of the power";
    // A quarter of the whole movement is half of the first hop, so 4 * 0.5 * 0.5 gives the full
    // power of 1.
    EXPECT_NEAR(two->Position().y, 1.0f, 1e-3f) << "top of the first of two hops";
    Frames(15);
    ExpectNear(one->Position(), Vec3(1, 0.5f + 1.5f, 0), 1e-3f);
    EXPECT_NEAR(two->Position().y, 0.0f, 1e-3f) << "between hops it touches the line";
    Frames(30);
    EXPECT_EQ(one->Position(), Vec3(2, 1, 0));
    EXPECT_EQ(two->Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, LocalJumpWorksInTheParentSpace) {
    Transform* parent = MakeTransform("parent", Vec3(10, 0, 0));
    // The scale separates the two spaces: local (0, 1, 0) is (10, 2, 0) in the world, so a jump
    // that wrote world positions would end elsewhere.
    parent->SetLocalScale(Vec3(2.0f));
    Transform* item = GameObject::Create("item", parent)->transform();
    item->SetLocalPosition(Vec3(1, 0, 0));
    Tween::LocalJump(item, Vec3(0, 1, 0), 2.0f, 1, 0.5f);
    Frames(30);
    EXPECT_EQ(item->LocalPosition(), Vec3(0, 1, 0));
    ExpectNear(item->Position(), Vec3(10, 2, 0));
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTheLongWayAsAsked) {
    Transform* fast = MakeTransform("fast");
    Transform* beyond = MakeTransform("beyond");
    // Within this test the name hides the fixture's world.
    Transform* world = MakeTransform("world");
    world->SetRotation(math::Euler(0, 90, 0));
    Tween::LocalRotate(fast, Vec3(0, 0, -200), 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(beyond, Vec3(0, 0, -200), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tween::Rotate(world, Vec3(0, 45, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(30);
    // Turning by -200 degrees ends where 160 does, and the short way there is 160 forwards, so
    // half-way is 80. FastBeyond360 goes the full -200 and is at -100 by then.
    EXPECT_LT(math::Angle(fast->LocalRotation(), math::Euler(0, 0, 80)), 0.1f);
    EXPECT_LT(math::Angle(beyond->LocalRotation(), math::Euler(0, 0, -100)), 0.1f);
    EXPECT_LT(math::Angle(world->Rotation(), math::Euler(0, 67.5f, 0)), 0.1f)
        << "Euler start read back from 90";
    Frames(30);
    // -200 and 160 are the same final rotation, so the long way ends where the short way would.
    EXPECT_LT(math::Angle(beyond->LocalRotation(), math::Euler(0, 0, 160)), 0.01f);
}

TEST_F(TweenTest, EulerTweensReadTheirStartFromAnyRotation) {
    const Vec3 starts[] = {{10, 20, 30}, {-45, 170, -100}, {89.9f, 10, 0}, {-30, -120, 75}};
    for (const Vec3& start : starts) {
        Transform* t = MakeTransform();
        t->SetLocalRotation(math::Euler(start));
        // The mode interpolates Euler angles, so the start has to be read back from the stored
        // rotation. With a zero relative turn, an error in that reading is all that could move the
        // object.
        Tween::LocalRotate(t, Vec3(0, 0, 0), 1.0f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear);
        Frames(30);
        // The angle between the rotations is compared, not the Euler numbers, because different
        // triples can describe the same rotation.
        EXPECT_LT(math::Angle(t->LocalRotation(), math::Euler(start)), 0.05f)
            << "a zero relative turn keeps " << start.x << "," << start.y << "," << start.z;
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TweenTest, PunchAndShakeReturnToRest) {
    Transform* punched = MakeTransform("punched");
    Transform* shaken = MakeTransform("shaken", Vec3(1, 2, 3));
    Tween::PunchScale(punched, Vec3(0.3f), 0.5f, 6, 0.5f);
    Tween::ShakePosition(shaken, 0.2f, 0.5f, 8);
    float maxScale = 1.0f, maxOffset = 0.0f;
    // Samples 29 of the 30 frames, leaving the last for the exact return to rest. The lower bounds
    // show that something moved; the upper ones keep the punch within 1 + 0.3 and the shake within
    // its strength of 0.2.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        maxScale = std::max(maxScale, punched->LocalScale().x);
        maxOffset = std::max(maxOffset, math::Distance(shaken->LocalPosition(), Vec3(1, 2, 3)));
    }
    EXPECT_GT(maxScale, 1.1f);
    EXPECT_LE(maxScale, 1.3f);
    EXPECT_GT(maxOffset, 0.02f);
    EXPECT_LE(maxOffset, 0.2f);
    Frames(1);
    EXPECT_EQ(punched->LocalScale(), Vec3(1.0f));
    EXPECT_EQ(shaken->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, GetterSetterTweensCoverFloatsVectorsAndColours) {
    GameObject* owner = GameObject::Create("owner");
    float fill = 0.25f;
    Vec3 offset(0);
    Color tint = Color::White();
    Tween::To(
        owner, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tween::To(
        owner, [&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 4, 6), 0.5f)
        .SetEase(Ease::Linear);
    Tween::To(
        owner, [&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0, 0, 0), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    Frames(15);
    // Half-way from 0.25 to 1 is 0.625. In the colour, red is 1 at both ends and must not drift
    // while green and alpha fall to 0.5.
    EXPECT_NEAR(fill, 0.625f, 1e-3f);
    ExpectNear(offset, Vec3(1, 2, 3), 1e-3f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-3f);
    EXPECT_EQ(tint.r, 1.0f);
    Frames(15);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(offset, Vec3(2, 4, 6));
    Frames(30);
    EXPECT_NEAR(tint.g, 1.0f, 1e-5f) << "the yoyo came back";
    EXPECT_NEAR(tint.a, 1.0f, 1e-5f);
    // The float and vector tweens ended at frame 30, so the endless colour tween is the one still
    // tied to the owner.
    EXPECT_EQ(Tween::KillTarget(owner), 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsSeconds) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 30);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// ------------------------------------------------------------------ sequences

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndCallbacksOnOneTimeline) {
    Transform* t = MakeTransform();
    Sequence seq =
        Sequence::Create()
            .Append(
                Tween::Move(t, Vec3(1, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { Note("move1"); }))
            .Join(Tween::Scale(t, 2.0f, 0.5f).OnComplete([&] { Note("scale"); }))
            .Append(
                Tween::Move(t, Vec3(1, 0, 1), 0.5f).SetEase(Ease::Linear).OnComplete([&] { Note("move2"); }))
            .AppendInterval(0.25f)
            .AppendCallback([&] { Note("end callback"); })
            .Insert(0.25f, Tween::DelayedCall(0.5f, [&] { Note("inserted"); }))
            .InsertCallback(0.5f, [&] { Note("half callback"); })
            .OnComplete([&] { Note("sequence"); });
    // Insert and InsertCallback fall inside the existing length and add nothing, and Join runs
    // beside the first move. What counts is 1 + 0.5 + 0.25 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(75);
    // The second move started from where the first one ended.
    ExpectNear(t->Position(), Vec3(1, 0, 0.5f), 1e-3f);
    Frames(60);
    // Entries on the same frame are ordered too: the scale ends before the callback at 0.5 s, and
    // the last callback runs before the sequence reports its own end. The inserted timer starts at
    // 0.25 s and lasts 0.5 s, so it fires at 0.75 s, frame 45.
    EXPECT_EQ(events, (std::vector<std::string>{"scale@30", "half callback@30", "inserted@45", "move1@60",
                                                "move2@90", "end callback@105", "sequence@105"}));
    EXPECT_EQ(t->Position(), Vec3(1, 0, 1));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceDelayAndJoinAfterInsert) {
    Transform* t = MakeTransform();
    Sequence::Create()
        .Insert(0.5f, Tween::LocalMoveX(t, 1.0f, 0.5f).OnComplete([&] { Note("x"); }))
        .Join(Tween::LocalMoveY(t, 1.0f, 0.25f).SetDelay(0.25f).OnComplete([&] { Note("y"); }))
        .SetDelay(0.5f)
        .OnStart([&] { Note("start"); })
        .OnComplete([&] { Note("done"); });
    Frames(120);
    // Join takes the start of the inserted move, 0.5 s, not the start of the sequence. Its own
    // 0.25 s delay and 0.25 s length then end at 1 s, together with x. The sequence's 0.5 s delay
    // shifts everything by 30 frames, giving 90.
    EXPECT_EQ(events, (std::vector<std::string>{"start@30", "x@90", "y@90", "done@90"}));
}

TEST_F(TweenTest, SequenceLoopsRewindTheirChildren) {
    struct Case {
        LoopType type;
        // Restart is past the first move and 0.117 s into the second, so x is 1 and z about 0.47.
        // Yoyo runs backwards from 0.5 s and is at 0.133 s on the timeline: z is back at 0 and x
        // has fallen to about 0.53.
        Vec3 atFrame52;  // 0.867 s: 0.367 s into the second 0.5 s loop
        Vec3 final;
        // The callback sits at 0.1 s. Restart passes it forwards in both loops, while the second
        // loop of Yoyo passes it backwards and skips it.
        int callbacks;  // callbacks fire going forward only
    };
    const Case cases[] = {
        {LoopType::Restart, Vec3(1, 0, 0.1166667f / 0.25f), Vec3(1, 0, 1), 2},
        {LoopType::Yoyo, Vec3(0.1333333f / 0.25f, 0, 0), Vec3(0, 0, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        Transform* t = MakeTransform();
        int callbacks = 0, steps = 0, completions = 0;
        Sequence::Create()
            .Append(Tween::LocalMove(t, Vec3(1, 0, 0), 0.25f).SetEase(Ease::Linear))
            .Append(Tween::LocalMoveZ(t, 1.0f, 0.25f).SetEase(Ease::Linear))
            .InsertCallback(0.1f, [&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        Frames(15);
        ExpectNear(t->LocalPosition(), Vec3(1, 0, 0));
        Frames(37);
        ExpectNear(t->LocalPosition(), c.atFrame52, 1e-3f);
        EXPECT_EQ(steps, 1);
        Frames(8);
        EXPECT_EQ(t->LocalPosition(), c.final);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completions, 1);
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TweenTest, RestartedSequenceLooksLikeItsFirstPass) {
    // Two moves of the same value after a pause: when the loop restarts, the
    // value must be the first move's start, not the second's.
    Transform* t = MakeTransform();
    Sequence::Create()
        .AppendInterval(0.25f)
        .Append(Tween::LocalMoveX(t, 1.0f, 0.25f))
        .Append(Tween::LocalMoveX(t, 2.0f, 0.25f))
        .SetLoops(2);
    // One pass lasts 0.75 s, so frame 45 is exactly the boundary, and the value there is already
    // that of the new pass.
    Frames(45);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    Frames(10);
    EXPECT_EQ(t->LocalPosition().x, 0.0f) << "still in the pause of the second pass";
    Frames(40);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, NestedSequenceRunsInsideItsParent) {
    Transform* t = MakeTransform();
    Sequence inner = Sequence::Create()
                         .AppendInterval(0.25f)
                         .AppendCallback([&] { Note("inner"); })
                         .Append(Tween::LocalMoveX(t, 1.0f, 0.25f));
    Sequence::Create()
        .AppendCallback([&] { Note("outer start"); })
        .Append(Tween::DelayedCall(0.5f, [&] { Note("timer"); }))
        .Append(inner)
        .OnComplete([&] { Note("outer done"); });
    Frames(70);
    // A callback at time 0 needs the first update, hence frame 1. The inner sequence begins when
    // the timer ends at 0.5 s, so its callback at 0.25 s falls on 0.75 s, frame 45, and its move
    // ends at 1 s.
    EXPECT_EQ(events, (std::vector<std::string>{"outer start@1", "timer@30", "inner@45", "outer done@60"}));
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, SequenceChildrenAreControlledOnlyByTheirSequence) {
    Transform* t = MakeTransform();
    Tween playing = Tween::LocalMoveY(t, 1.0f, 0.5f);
    // One update is enough to count as started, which is why the later Append refuses this tween.
    Frames(1);
    Tween child = Tween::LocalMoveX(t, 1.0f, 0.5f);
    Sequence seq = Sequence::Create().Append(child).Append(playing);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "before it has started"))
        << "a playing tween cannot be adopted";
    child.Kill();
    child.Pause();
    child.SetLoops(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "inside a sequence"));
    EXPECT_TRUE(child.IsActive());
    // The refused tween added no time, so the sequence lasts 0.5 s. Had the Kill, Pause or
    // SetLoops on the child worked, x would not have ended at 1 with the sequence done.
    Frames(30);
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
    EXPECT_FALSE(child.IsActive()) << "it ended with its sequence";
    EXPECT_FALSE(seq.IsActive());
    Sequence late = Sequence::Create().AppendInterval(1.0f);
    // Once this frame has run, the sequence's timeline is fixed and the Append after it is refused
    // with an error.
    Frames(1);
    late.Append(Tween::LocalMoveZ(t, 1.0f, 0.1f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has started playing"));
}

TEST_F(TweenTest, KillingASequenceStopsItsChildrenAndCompleteRunsItsCallbacks) {
    for (bool complete : {false, true}) {
        Transform* t = MakeTransform();
        events.clear();
        Sequence seq = Sequence::Create()
                           .Append(Tween::LocalMoveX(t, 1.0f, 0.5f).OnComplete([&] { Note("x"); }))
                           .AppendCallback([&] { Note("cb"); })
                           .Append(Tween::LocalMoveY(t, 1.0f, 0.5f))
                           .SetTarget(t)
                           .OnComplete([&] { Note("seq"); });
        Frames(10);
        // The sequence itself carries the target, through SetTarget, and counts as one. Its
        // children are on t as well but are not counted separately.
        EXPECT_EQ(Tween::KillTarget(t, complete), 1);
        EXPECT_FALSE(seq.IsActive());
        Frames(60);
        if (complete) {
            // 60 frames have run since the kill, so subtracting them gives the frame it happened
            // on. All three events must carry that frame, in timeline order.
            const std::string at = std::to_string(world.time.frameCount - 60);
            EXPECT_EQ(events,
                      (std::vector<std::string>{std::string("x@").append(at), std::string("cb@").append(at),
                                                std::string("seq@").append(at)}));
            EXPECT_EQ(t->LocalPosition(), Vec3(1, 1, 0));
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_LT(t->LocalPosition().x, 1.0f);
        }
        Object::Destroy(t->gameObject());
    }
}

// ------------------------------------------------------------------ callbacks

TEST_F(TweenTest, TweensCreatedInACallbackStartOnTheNextUpdate) {
    Transform* t = MakeTransform();
    Tween second;
    Tween::LocalMoveX(t, 1.0f, 0.5f).OnComplete([&] {
        second = Tween::LocalMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    ASSERT_TRUE(second.IsActive());
    // The new tween exists but has not moved in the update that created it, so a chain of tweens
    // does not gain a frame at each link.
    EXPECT_EQ(second.Elapsed(), 0.0f);
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
    Frames(1);
    EXPECT_NEAR(second.Elapsed(), DT, 1e-6f);
    // One frame has been used, so 29 remain of the 30. Had the tween also advanced in the update
    // that created it, it would be one fewer.
    EXPECT_EQ(FramesUntil([&] { return !second.IsActive(); }), 29);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, KillingFromCallbacksIsSafe) {
    Transform* t = MakeTransform();
    int laterUpdates = 0, laterCompletions = 0, selfUpdates = 0;
    // Declared before the killer so that its lambda can capture the handle, but assigned
    // afterwards, so this tween comes later in the update order.
    Tween later;
    Tween self;
    // Kills a tween that comes after it in the same update, and then itself.
    Tween killer = Tween::LocalMoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        if (Time::FrameCount() == 5) later.Kill();
        if (Time::FrameCount() == 8) killer.Kill();
    });
    later = Tween::LocalMoveY(t, 1.0f, 1.0f).OnUpdate([&] { ++laterUpdates; }).OnComplete([&] {
        ++laterCompletions;
    });
    self = Tween::LocalMoveZ(t, 1.0f, 0.1f).OnUpdate([&] { ++selfUpdates; }).OnComplete([&] {
        // The tween is already completing, so killing it here must not disturb anything or run its
        // completion again.
        self.Kill();
        Tween::KillTarget(t, true);  // completes the killer from inside a callback
    });
    Frames(60);
    // The killer's callback runs first on frame 5, so the later tween is gone before its own turn
    // and has counted frames 1 to 4.
    EXPECT_EQ(laterUpdates, 4);
    EXPECT_EQ(laterCompletions, 0);
    // 0.1 s is 6 frames, and the completing frame still calls OnUpdate.
    EXPECT_EQ(selfUpdates, 6);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(t->LocalPosition().x, 1.0f) << "the killer was completed at frame 6";
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackMayReplaceItselfAndSpawnPastThePoolCapacity) {
    Transform* t = MakeTransform();
    int spawnedDone = 0, replaced = 0;
    const std::uint32_t capacity = world.Tweens().Capacity();
    Tween tween = Tween::LocalMoveX(t, 1.0f, 0.05f);
    // The handle is captured by value, so the callback has its own copy to use while it replaces
    // the callback that is running.
    tween.OnComplete([&, tween] {
        tween.OnComplete([&] { ++replaced; });
        // More tweens than the pool has room for are created during an update, so it must grow
        // while it is being worked through. Their delays of 0, 0.02 and 0.04 s take 1, 2 and 3
        // frames, so all are done within the 5 frames stepped later.
        for (std::uint32_t i = 0; i < capacity + 50; ++i)
            Tween::DelayedCall(0.02f * static_cast<float>(i % 3), [&] { ++spawnedDone; });
    });
    Frames(3);
    EXPECT_GT(world.Tweens().Capacity(), capacity);
    EXPECT_EQ(spawnedDone, 0) << "created in a callback: not advanced in that update";
    Frames(5);
    EXPECT_EQ(spawnedDone, static_cast<int>(capacity + 50));
    EXPECT_EQ(replaced, 0) << "the replacement belongs to a finished tween";
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, TweensRestartedFromTheirOwnCompletionReuseTheirSlots) {
    // 600 movers that each start their next trip from OnComplete, many on the
    // same frame: the pool must not need a second slot per mover.
    struct Mover {
        Transform* transform = nullptr;
        int trips = 0;
        void Go() {
            ++trips;
            // Targets alternate between 1 and 0, and durations go through 0.15, 0.2 and 0.1 s, so
            // movers fall into step and all 600 restart on the same frames.
            Tween::LocalMoveX(transform, static_cast<float>(trips % 2),
                              0.1f + 0.05f * static_cast<float>(trips % 3))
                .OnComplete([this] { Go(); });
        }
    };
    // Sized once and not resized afterwards, because each callback holds a pointer to its Mover
    // and moving the elements would leave it dangling.
    std::vector<Mover> movers(600);
    for (Mover& m : movers) {
        m.transform = MakeTransform();
        m.Go();
    }
    Frames(200);
    // The pool stays at its first size only if a finished tween's slot is free again by the time
    // its completion asks for a new one.
    EXPECT_EQ(world.Tweens().Capacity(), TweenManager::INITIAL_CAPACITY);
    EXPECT_EQ(world.Tweens().ActiveCount(), 600);
    EXPECT_GT(movers.front().trips, 10);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    Transform* t = MakeTransform();
    int completions = 0;
    Tween::LocalMoveX(t, 1.0f, 1.0f).SetId(7).OnComplete([&] { ++completions; });
    Tween::LocalMoveY(t, 1.0f, 1.0f).SetId(7);
    Tween::LocalMoveZ(t, 1.0f, 1.0f).SetId(8);
    Sequence::Create().AppendInterval(1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    // Both tweens with id 7 are completed, but just one has a callback, so the count is 2 while
    // completions is 1.
    EXPECT_EQ(world.Tweens().KillById(7, true), 2);
    EXPECT_EQ(completions, 1);
    // What remains is the z move and the sequence made of an interval alone. They are stopped, not
    // completed, so the sequence's callback does not run and completions stays at 1.
    EXPECT_EQ(Tween::KillAll(), 2);
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace tt::test
