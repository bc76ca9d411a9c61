/*
 * Checks how FixedJoystick turns fingers and keys into a direction and a knob position. The
 * fixture builds the stick by hand from a touch area, a ring and a knob, and the tests run one
 * frame to start it before they steer. Pointer calls from the UI fixture then move the finger, and
 * the results are read from the stick and from the knob's anchored position. The remaining tests
 * cover what resets or blocks the stick: release, the draggable flag, a level load, disabling and
 * a second finger.
 */
#include <cmath>
#include <string>

#include "core/level_manager.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "ui/fixed_joystick.h"
#include "ui_fixture.h"

namespace tt::test {
namespace {

constexpr Vec2 CENTRE{540, 960};  // the ring's centre in window pixels
// Offsets divided by this give the expected direction: 50 px to the right is 0.5. The knob
// expectations also take one canvas unit as one window pixel.
constexpr float RADIUS = 100.0f;  // half the ring's 200-unit size

// Owns no objects directly: the pointers name the parts built by the latest MakeJoystick call,
// which overwrites them. They dangle once the canvas above them is destroyed, so build a new stick
// before using them again.
class JoystickTest : public UiFixture {
protected:
    // A touch area filling the screen, a 200-unit ring at its centre and a knob in the ring.
    FixedJoystick* MakeJoystick(bool inCanvas = true) {
        // Without a canvas the area becomes a root object, which is the setup the missing-canvas
        // test needs.
        canvas = inCanvas ? MakeMainCanvas() : nullptr;
        area = GameObject::Create("JoystickArea", canvas ? canvas->transform() : nullptr);
        auto* rt = area->AddComponent<RectTransform>();
        rt->StretchToParent();
        // Alpha 0 keeps the area invisible, while presses on it still reach the stick.
        area->AddComponent<Image>()->SetColor({1, 1, 1, 0});
        ring = GameObject::Create("Ring", area->transform());
        auto* ringRect = ring->AddComponent<RectTransform>();
        ringRect->SetSizeDelta({2 * RADIUS, 2 * RADIUS});
        ringRect->SetPivot({0, 0});  // the stick centres it on its first frame
        knob = GameObject::Create("Knob", ring->transform());
        auto* knobRect = knob->AddComponent<RectTransform>();
        knobRect->SetSizeDelta({60, 60});
        // The knob starts off centre, so finding it at (0, 0) later shows that the stick put it
        // there.
        knobRect->SetAnchoredPosition({30, 30});
        auto* stick = area->AddComponent<FixedJoystick>();
        stick->SetBackground(ringRect);
        stick->SetHandle(knobRect);
        stick->OnPressed.Subscribe([this] { ++presses; });
        return stick;
    }
    Vec2 KnobPosition() const { return knob->GetComponent<RectTransform>()->anchoredPosition(); }

    GameObject* canvas = nullptr;
    GameObject* area = nullptr;
    GameObject* ring = nullptr;
    GameObject* knob = nullptr;
    int presses = 0;
};

// Compares with a small tolerance, since the directions come from float division and square roots.
// The label tells which table row failed.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Every row gets a fresh stick, a press well away from the tested spot, a move to it and a
// release. Direction and knob are checked both while the finger is held and after it lifts.
TEST_F(JoystickTest, DirectionFollowsTheFingerThroughDeadZoneAxesAndSnapping) {
    struct Case {
        const char* what;
        Vec2 offsetPx;  // finger from the ring's centre
        // A fraction of the radius: 0.2 means 20 px. The offset (10, 5) is about 11 px long, or
        // 0.11, and so reads as zero.
        float deadZone;
        // Scales the knob's travel but not the direction: 400 px down is limited to (0, -1), and
        // the knob stops at 1 * 100 * 0.5 = 50 units.
        float handleRange;
        AxisOptions axes;
        bool snapX, snapY;
        // Snapping changes this value but not the knob: the offset (5, 60) reads as (0, 1) while
        // the knob stays at (5, 60).
        Vec2 direction;
        Vec2 knob;
    };
    // About 0.707, each component of a unit vector on the diagonal. An offset of (300, 300) is cut
    // back to (d, d), which puts the knob near (70.7, 70.7).
    const float d = std::sqrt(0.5f);
    // The snap rows pin down where an axis drops out, by the angle from straight up. (16, 60) is
    // about 15 degrees and keeps only y, (30, 52) is about 30 and keeps both, (60, 35) is about 60
    // and keeps both, (60, 16) is about 75 and keeps only x. The axis filter comes before the dead
    // zone: (5, 80) with Horizontal leaves 0.05, under the limit of 0.1, although the whole offset
    // is far beyond it.
    const Case cases[] = {
        {"half a radius right", {50, 0}, 0, 1, AxisOptions::Both, false, false, {0.5f, 0}, {50, 0}},
        {"inside the dead zone", {10, 5}, 0.2f, 1, AxisOptions::Both, false, false, {0, 0}, {0, 0}},
        {"negative dead zone counts as its size",
         {10, 5},
         -0.2f,
         1,
         AxisOptions::Both,
         false,
         false,
         {0, 0},
         {0, 0}},
        {"just past the dead zone", {25, 0}, 0.2f, 1, AxisOptions::Both, false, false, {0.25f, 0}, {25, 0}},
        {"beyond the ring is unit length",
         {300, 300},
         0,
         1,
         AxisOptions::Both,
         false,
         false,
         {d, d},
         {100 * d, 100 * d}},
        {"knob stops at handle range",
         {0, -400},
         0,
         0.5f,
         AxisOptions::Both,
         false,
         false,
         {0, -1},
         {0, -50}},
        {"horizontal only", {30, 40}, 0, 1, AxisOptions::Horizontal, false, false, {0.3f, 0}, {30, 0}},
        {"vertical only", {30, 40}, 0, 1, AxisOptions::Vertical, false, false, {0, 0.4f}, {0, 40}},
        {"dead zone after the axis filter",
         {5, 80},
         0.1f,
         1,
         AxisOptions::Horizontal,
         false,
         false,
         {0, 0},
         {0, 0}},
        {"snap near up keeps only y", {5, 60}, 0, 1, AxisOptions::Both, true, true, {0, 1}, {5, 60}},
        {"snap near right keeps only x", {-60, 10}, 0, 1, AxisOptions::Both, true, true, {-1, 0}, {-60, 10}},
        {"snap 15 degrees off up keeps only y",
         {16, 60},
         0,
         1,
         AxisOptions::Both,
         true,
         true,
         {0, 1},
         {16, 60}},
        {"snap 30 degrees off up keeps both",
         {30, 52},
         0,
         1,
         AxisOptions::Both,
         true,
         true,
         {1, 1},
         {30, 52}},
        {"snap 60 degrees off up keeps both",
         {60, 35},
         0,
         1,
         AxisOptions::Both,
         true,
         true,
         {1, 1},
         {60, 35}},
        {"snap 75 degrees off up keeps only x",
         {60, 16},
         0,
         1,
         AxisOptions::Both,
         true,
         true,
         {1, 0},
         {60, 16}},
        {"snap 165 degrees off up keeps only y",
         {-16, -60},
         0,
         1,
         AxisOptions::Both,
         true,
         true,
         {0, -1},
         {-16, -60}},
        {"snap on a diagonal keeps both", {40, -40}, 0, 1, AxisOptions::Both, true, true, {1, -1}, {40, -40}},
        {"snap x only leaves y raw", {40, -40}, 0, 1, AxisOptions::Both, true, false, {1, -0.4f}, {40, -40}},
        {"snap on one axis is the sign",
         {-20, 70},
         0,
         1,
         AxisOptions::Horizontal,
         true,
         false,
         {-1, 0},
         {-20, 0}},
    };
    for (const Case& c : cases) {
        // Removes the previous row's canvas with the stick below it. The frame lets the
        // destruction take effect, so no old touch area is left to catch the next press. On the
        // first pass canvas is still null.
        if (canvas) Object::Destroy(canvas), Frames(1);
        FixedJoystick* stick = MakeJoystick();
        stick->SetDeadZone(c.deadZone);
        stick->SetHandleRange(c.handleRange);
        stick->SetAxisOptions(c.axes);
        stick->SetSnapX(c.snapX);
        stick->SetSnapY(c.snapY);
        // The first frame centres the ring and makes the stick draggable; a press before it would
        // not steer.
        Frames(1);
        // Presses outside the ring first, so the stick already points right. A row that expects
        // zero then proves that the move cleared the earlier value.
        Down(CENTRE + Vec2(200, 0));
        Move(CENTRE + c.offsetPx);
        ExpectVec(stick->Direction(), c.direction, c.what);
        ExpectVec(KnobPosition(), c.knob, c.what);
        Up(CENTRE + c.offsetPx);
        ExpectVec(stick->Direction(), {0, 0}, std::string(c.what) + " after release");
        ExpectVec(KnobPosition(), {0, 0}, std::string(c.what) + " knob after release");
    }
}

TEST_F(JoystickTest, PressesAreReportedAndReadAsDrags) {
    FixedJoystick* stick = MakeJoystick();
    Frames(1);
    ASSERT_TRUE(stick->IsDraggable());
    Down(CENTRE + Vec2(0, 50));
    EXPECT_EQ(presses, 1);
    ExpectVec(stick->Direction(), {0, 0.5f}, "the press itself steers");
    EXPECT_TRUE(stick->IsDraging());
    Move(CENTRE + Vec2(0, 60));
    EXPECT_EQ(presses, 1) << "a drag is not a press";
    Up(CENTRE);
    Down(CENTRE);
    EXPECT_EQ(presses, 2) << "a press that never moves still counts";
    // A press on the exact centre gives a zero direction, and the stick does not count as dragged
    // although a finger is down.
    EXPECT_FALSE(stick->IsDraging());
}

TEST_F(JoystickTest, NotDraggableTreatsPressesAndDragsAsReleases) {
    FixedJoystick* stick = MakeJoystick();
    Frames(1);
    Down(CENTRE + Vec2(50, 0));
    ASSERT_GT(stick->Horizontal(), 0.0f);
    // The finger is still down here, so the next move has to cancel steering that is already under
    // way.
    stick->SetIsDraggable(false);
    Move(CENTRE + Vec2(60, 0));
    ExpectVec(stick->Direction(), {0, 0}, "a drag while a staff panel is up");
    ExpectVec(KnobPosition(), {0, 0}, "knob while not draggable");
    Up(CENTRE);
    Down(CENTRE + Vec2(50, 0));
    ExpectVec(stick->Direction(), {0, 0}, "a press while not draggable");
    // The one press counted is the first, made before the flag was cleared.
    EXPECT_EQ(presses, 1) << "only the accepted press is reported";
    // Held on a draggable stick, this key would give (1, 0).
    world.Input().SetKey(Key::D, true);
    Frames(1);
    ExpectVec(stick->Direction(), {0, 0}, "keys while not draggable");
}

TEST_F(JoystickTest, StickIsNotDraggableBeforeItsFirstFrame) {
    FixedJoystick* stick = MakeJoystick();
    EXPECT_FALSE(stick->IsDraggable());
    Frames(1);
    EXPECT_TRUE(stick->IsDraggable());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "The Joystick is not placed inside a canvas"));
}

TEST_F(JoystickTest, StickOutsideACanvasLogsAndStillStarts) {
    // A missing canvas is reported but does not stop the start: the stick still becomes draggable
    // after one frame.
    FixedJoystick* stick = MakeJoystick(false);
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "The Joystick is not placed inside a canvas"));
    EXPECT_TRUE(stick->IsDraggable());
}

TEST_F(JoystickTest, KeyboardSteersWhileNoFingerDoes) {
    FixedJoystick* stick = MakeJoystick();
    Frames(1);
    const float d = std::sqrt(0.5f);
    struct Case {
        std::initializer_list<Key> keys;
        Vec2 direction;
    };
    // Opposite keys cancel out, two keys for the same direction do not add up beyond 1, and a
    // diagonal is brought back to unit length.
    const Case cases[] = {
        {{Key::D}, {1, 0}},         {{Key::Left}, {-1, 0}},
        {{Key::W, Key::D}, {d, d}}, {{Key::Down, Key::A}, {-d, -d}},
        {{Key::W, Key::S}, {0, 0}}, {{Key::Up, Key::W}, {0, 1}},
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) world.Input().SetKey(k, true);
        Frames(1);
        ExpectVec(stick->Direction(), c.direction, "keys held");
        // Lets go of the keys so that the next row starts from a neutral stick.
        for (Key k : c.keys) world.Input().SetKey(k, false);
        Frames(1);
        ExpectVec(stick->Direction(), {0, 0}, "keys released");
    }
    // D stays down to the end of the test, so the direction would jump to (1, 0) as soon as the
    // finger lost its priority.
    world.Input().SetKey(Key::D, true);
    Down(CENTRE + Vec2(0, -50));
    ExpectVec(stick->Direction(), {0, -0.5f}, "a finger wins over the keys");
    // The finger sends no movement during these frames, so reading the keys each frame must not
    // overwrite its value.
    Frames(3);
    ExpectVec(stick->Direction(), {0, -0.5f}, "the held finger keeps winning");
    Up(CENTRE + Vec2(0, -50));
    ExpectVec(stick->Direction(), {1, 0}, "keys take over after the release");
}

TEST_F(JoystickTest, LevelLoadAndDisablingResetTheStick) {
    FixedJoystick* stick = MakeJoystick();
    // Switches the ring on explicitly, so that finding it inactive later is the work of the reset.
    ring->SetActive(true);
    Frames(1);
    Down(CENTRE + Vec2(50, 0));
    ASSERT_GT(stick->Horizontal(), 0.0f);
    // No frame runs between this signal and the checks: the reset has to happen inside the call.
    LevelManager::Instance()->LevelLoaded.Invoke();
    ExpectVec(stick->Direction(), {0, 0}, "after a level load");
    ExpectVec(KnobPosition(), {0, 0}, "knob after a level load");
    EXPECT_FALSE(ring->activeSelf());
    // Lifts the old finger so that the next Down is a new press.
    Up(CENTRE);

    ring->SetActive(true);
    Down(CENTRE + Vec2(0, 50));
    stick->SetEnabled(false);
    ExpectVec(stick->Direction(), {0, 0}, "after disabling");
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(JoystickTest, RingFollowsThePressWhenAuthoredSo) {
    FixedJoystick* stick = MakeJoystick();
    stick->SetRingFollowsPress(true);
    // Starts with a hidden ring, so the press itself has to show it.
    ring->SetActive(false);
    Frames(1);
    const Vec2 press{300, 400};
    Down(press);
    EXPECT_TRUE(ring->activeSelf());
    // The pivot is read as the ring's centre, although MakeJoystick put it in the corner: the
    // stick has to have moved it by now.
    const Vec2 at = ring->GetComponent<RectTransform>()->PivotScreenPosition();
    ExpectVec(at, press, "ring centre");
    ExpectVec(stick->Direction(), {0, 0}, "the finger sits on the new centre");
    Move(press + Vec2(-50, 0));
    // 50 px left of the press over a radius of 100 gives -0.5. Measured from the old centre, the
    // finger would lie far outside the ring and read as unit length.
    ExpectVec(stick->Direction(), {-0.5f, 0}, "steering from the new centre");
    Up(press);
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(JoystickTest, ASecondFingerDoesNotSteer) {
    FixedJoystick* stick = MakeJoystick();
    Frames(1);
    // The last argument is the pointer id. The stick stays with id 0, so neither the moves nor the
    // release of id 1 may change the direction.
    Down(CENTRE + Vec2(50, 0), 0);
    Down(CENTRE + Vec2(-80, 0), 1);
    Move(CENTRE + Vec2(0, 90), 1);
    ExpectVec(stick->Direction(), {0.5f, 0}, "first finger kept");
    Up(CENTRE, 1);
    ExpectVec(stick->Direction(), {0.5f, 0}, "second finger lifted");
    Up(CENTRE, 0);
    ExpectVec(stick->Direction(), {0, 0}, "first finger lifted");
}

}  // namespace
}  // namespace tt::test
