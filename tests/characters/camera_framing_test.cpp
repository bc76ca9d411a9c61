// The play camera's framing over a table of screen shapes and floor sizes,
// checked through the engine camera's own projection (what the renderer
// draws): the floor's whole width is on screen on every floor row the view
// shows, a floor that fits is shown whole, no ground beyond a floor's front
// or back edge shows while there is floor left to show, and the followed
// character stays inside the safe area wherever she stands.
#include "characters/camera_framing.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "harness.h"

namespace tt::test {
namespace {

struct Screen {
    const char* name;
    float width, height;
};
struct Floor {
    const char* name;
    Vec2 min, max;
};

constexpr Screen SCREENS[] = {{"phone portrait 390x844", 390, 844},
                              {"portrait 9:16", 540, 960},
                              {"tablet 3:4", 768, 1024},
                              {"square", 800, 800},
                              {"landscape 16:9", 1280, 720},
                              {"wide 21:9", 2520, 1080}};
constexpr Floor FLOORS[] = {{"shop floor with walls", {-6.3f, -8.3f}, {6.3f, 12.3f}},
                            {"small room", {-3.0f, -3.0f}, {3.0f, 3.0f}},
                            {"wide hall", {-12.0f, 0.0f}, {12.0f, 8.0f}},
                            {"long corridor", {-4.0f, -20.0f}, {4.0f, 30.0f}},
                            {"off-centre floor", {10.0f, 40.0f}, {22.0f, 52.0f}}};
constexpr float PITCHES[] = {60.0f, 50.0f};

class CameraFramingTest : public EngineTest {
protected:
    void SetUp() override {
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->FieldOfView = 40.0f;
    }
    // Screen point as shares of the screen (0..1 inside), through the real camera.
    Vec2 Share(const Vec3& p, const Screen& s) const {
        const Vec3 px = cam->WorldToScreenPoint(p, Vec2(s.width, s.height));
        return {px.x / s.width, px.y / s.height};
    }
    Camera* cam = nullptr;
};

TEST_F(CameraFramingTest, EveryScreenShapeSeesTheFloorsWidthAndKeepsHerInTheSafeArea) {
    constexpr float EDGE = 0.01f;  // rounding at the screen border
    constexpr float INSET = 0.3f;  // she stands at least her radius inside the floor
    for (float pitch : PITCHES)
        for (const Screen& screen : SCREENS)
            for (const Floor& floor : FLOORS) {
                const Vec2 lo = floor.min + Vec2(INSET), hi = floor.max - Vec2(INSET);
                const Vec3 spots[] = {{lo.x, 0, lo.y},
                                      {hi.x, 0, lo.y},
                                      {lo.x, 0, hi.y},
                                      {hi.x, 0, hi.y},
                                      {0.5f * (lo.x + hi.x), 0, 0.5f * (lo.y + hi.y)},
                                      {lo.x, 0, 0.5f * (lo.y + hi.y)}};
                for (const Vec3& her : spots) {
                    SCOPED_TRACE(std::string(screen.name) + ", " + floor.name + ", pitch " +
                                 std::to_string(pitch) + ", she at " + std::to_string(her.x) + " " +
                                 std::to_string(her.z));
                    CameraFramingInput in;
                    in.pitchDegrees = pitch;
                    in.verticalFovDegrees = cam->FieldOfView;
                    in.aspect = screen.width / screen.height;
                    in.boundsMin = floor.min;
                    in.boundsMax = floor.max;
                    in.target = her;
                    const CameraFrame f = CameraFraming::Frame(in);
                    cam->transform()->SetPosition(f.position);
                    cam->transform()->SetRotation(math::Euler(pitch, 0, 0));

                    // The ground rows at the screen's bottom and top edges are what the frame says.
                    EXPECT_NEAR(Share({f.focus.x, 0, f.nearZ}, screen).y, 0.0f, EDGE);
                    EXPECT_NEAR(Share({f.focus.x, 0, f.farZ}, screen).y, 1.0f, EDGE);

                    const float nearRow = std::max(f.nearZ, floor.min.y);
                    const float farRow = std::min(f.farZ, floor.max.y);
                    ASSERT_LT(nearRow, farRow) << "some floor is on screen";
                    for (float row : {nearRow, farRow, 0.5f * (nearRow + farRow)})
                        for (float x : {floor.min.x, floor.max.x}) {
                            const Vec2 p = Share({x, 0, row}, screen);
                            EXPECT_GE(p.x, -EDGE) << "floor edge at x " << x << " row " << row;
                            EXPECT_LE(p.x, 1.0f + EDGE) << "floor edge at x " << x << " row " << row;
                        }
                    // The width just fits on the nearest floor row: no distance wasted on void.
                    const float nearLeft = Share({floor.min.x, 0, nearRow}, screen).x;
                    if (f.distance > in.minDistance + 0.01f) {
                        EXPECT_NEAR(nearLeft, 0.0f, 0.02f);
                    }

                    // A floor that fits between the safe rows is seen whole.
                    const bool fits = CameraFraming::GroundZAt(in, f.distance, 1.0f - in.safeTop) -
                                          CameraFraming::GroundZAt(in, f.distance, in.safeBottom) >=
                                      floor.max.y - floor.min.y;
                    if (fits) {
                        for (float x : {floor.min.x, floor.max.x})
                            for (float z : {floor.min.y, floor.max.y}) {
                                const Vec2 p = Share({x, 0, z}, screen);
                                EXPECT_TRUE(p.x >= -EDGE && p.x <= 1 + EDGE && p.y >= -EDGE &&
                                            p.y <= 1 + EDGE)
                                    << "corner " << x << " " << z << " at " << p.x << " " << p.y;
                            }
                    }
                    const Vec2 at = Share(her, screen);
                    EXPECT_GE(at.x, 0.0f);
                    EXPECT_LE(at.x, 1.0f);
                    EXPECT_GE(at.y, in.safeBottom - EDGE) << "clear of the stick";
                    EXPECT_LE(at.y, 1.0f - in.safeTop + EDGE) << "clear of the HUD";
                }
            }
}

TEST_F(CameraFramingTest, AtTheWallsTheViewStopsAtTheFloorEdgeInsteadOfFollowingIntoTheVoid) {
    // Landscape shows only part of the shop floor: walking to either end
    // stops the view at that end; ground beyond it shows only as far as her
    // staying inside the safe rows needs.
    const Screen screen{"landscape", 1280, 720};
    CameraFramingInput in;
    in.aspect = screen.width / screen.height;
    in.boundsMin = {-6.3f, -8.3f};
    in.boundsMax = {6.3f, 12.3f};
    cam->transform()->SetRotation(math::Euler(in.pitchDegrees, 0, 0));
    struct Case {
        const char* name;
        float herZ;
        bool atFront, atBack;
    };
    const Case cases[] = {{"against the front wall", -7.7f, true, false},
                          {"a step from the front wall", -6.5f, true, false},
                          {"in the middle", 2.0f, false, false},
                          {"a step from the back wall", 10.0f, false, true},
                          {"against the back wall", 11.7f, false, true}};
    float lastFocus = -1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.target = {0, 0, c.herZ};
        const CameraFrame f = CameraFraming::Frame(in);
        cam->transform()->SetPosition(f.position);
        const float herRow = Share(in.target, screen).y;
        ASSERT_LT(f.farZ - f.nearZ, in.boundsMax.y - in.boundsMin.y) << "this floor does not fit";
        if (f.nearZ < in.boundsMin.y - 1e-3f) {
            EXPECT_NEAR(herRow, in.safeBottom, 0.01f) << "void in front only to keep her clear of the stick";
        }
        if (f.farZ > in.boundsMax.y + 1e-3f) {
            EXPECT_NEAR(herRow, 1.0f - in.safeTop, 0.01f) << "void behind only to keep her clear of the HUD";
        }
        if (c.atFront) {
            EXPECT_LE(f.nearZ, in.boundsMin.y + 1e-3f) << "the front edge is in view";
        }
        if (c.atBack) {
            EXPECT_GE(f.farZ, in.boundsMax.y - 1e-3f) << "the back edge is in view";
        }
        if (!c.atFront && !c.atBack) {
            EXPECT_GE(f.nearZ, in.boundsMin.y);
            EXPECT_LE(f.farZ, in.boundsMax.y);
        }
        EXPECT_GE(f.focus.z, lastFocus) << "walking back never moves the view forward";
        lastFocus = f.focus.z;
        EXPECT_FLOAT_EQ(f.focus.x, 0.0f) << "centred on the floor's width";
    }
}

TEST_F(CameraFramingTest, ACappedDistanceFollowsHerSidewaysWithoutShowingGroundBeyondTheSideWalls) {
    // A phone upright over the shop floor, never farther than readable: the
    // view slides with her, stops where a side wall reaches the screen's
    // edge on her row, and the floor's ends keep clear of the HUD bands.
    const Screen screen{"phone portrait", 390, 844};
    CameraFramingInput in;
    in.aspect = screen.width / screen.height;
    in.boundsMin = {-6.3f, -8.3f};
    in.boundsMax = {6.3f, 12.3f};
    in.maxDistance = 18.0f;
    in.minDistance = 9.0f;
    in.hudTop = 0.15f;
    in.hudBottom = 0.08f;
    in.safeTop = 0.27f;
    in.safeBottom = 0.13f;
    cam->transform()->SetRotation(math::Euler(in.pitchDegrees, 0, 0));
    const float xs[] = {-5.9f, -3.0f, 0.0f, 2.0f, 5.9f};
    const float zs[] = {-7.9f, 2.0f, 11.9f};
    float lastX = -1e9f;
    for (float z : zs)
        for (float x : xs) {
            SCOPED_TRACE(std::to_string(x) + " " + std::to_string(z));
            in.target = {x, 0, z};
            const CameraFrame f = CameraFraming::Frame(in);
            EXPECT_FLOAT_EQ(f.distance, in.maxDistance) << "capped, not fitting the whole width";
            cam->transform()->SetPosition(f.position);
            const Vec2 her = Share(in.target, screen);
            EXPECT_GT(her.x, 0.0f);
            EXPECT_LT(her.x, 1.0f);
            EXPECT_GE(her.y, in.safeBottom - 0.01f);
            EXPECT_LE(her.y, 1.0f - in.safeTop + 0.01f);
            const float left = Share({in.boundsMin.x, 0, z}, screen).x;
            const float right = Share({in.boundsMax.x, 0, z}, screen).x;
            EXPECT_LE(left, 0.01f) << "no ground beyond the left wall on her row";
            EXPECT_GE(right, 0.99f) << "no ground beyond the right wall on her row";
            if (z == zs[1]) {
                EXPECT_GE(f.focus.x, lastX) << "walking right never moves the view left";
                lastX = f.focus.x;
            }
            // At the ends the floor's edge stops at the HUD band, not under it.
            if (f.farZ > in.boundsMax.y + 1e-3f) {
                EXPECT_LE(Share({f.focus.x, 0, in.boundsMax.y}, screen).y, 1.0f - in.hudTop + 0.01f);
            }
            if (f.nearZ < in.boundsMin.y - 1e-3f) {
                EXPECT_GE(Share({f.focus.x, 0, in.boundsMin.y}, screen).y, in.hudBottom - 0.01f);
            }
        }
    EXPECT_GT(lastX, 0.0f) << "the view did slide";
}

}  // namespace
}  // namespace tt::test
