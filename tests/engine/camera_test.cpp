// Camera conversions: these pin the screen handedness (the game's Right() is
// screen right) that the joystick, world-space labels and the renderer share.
#include "engine/camera.h"

#include "harness.h"

namespace tt::test {
namespace {

// Projects known world points through cameras placed by MakeCamera and checks their side, depth
// and round trip, then follows which camera Camera::main() picks. All projections share one screen
// size, 540 by 960, so its middle is (270, 480). Destroyed cameras are given a frame to go away
// before a test relies on their absence.
class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const Vec3& position, const Vec3& target, bool orthographic = false) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->Orthographic = orthographic;
        return cam;
    }
    const Vec2 screen{540, 960};
};

TEST_F(CameraTest, WorldDirectionsLandOnTheMatchingSideOfTheScreen) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera({0, 14, -9}, {0, 0, 0}, ortho);
        const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, screen);
        EXPECT_NEAR(centre.x, 270.0f, 0.01f);
        EXPECT_NEAR(centre.y, 480.0f, 0.01f);
        // The origin lies on the view axis, so its depth equals its distance from the camera:
        // sqrt(14² + 9²), about 16.64.
        EXPECT_NEAR(centre.z, glm::length(Vec3(0, 14, -9)), 1e-3f);

        const Vec3 right = cam->WorldToScreenPoint(math::Right(), screen);
        EXPECT_GT(right.x, centre.x + 1.0f) << "+X must be screen right";
        EXPECT_NEAR(right.y, centre.y, ortho ? 0.01f : 2.0f);

        const Vec3 ahead = cam->WorldToScreenPoint(math::Forward(), screen);
        EXPECT_GT(ahead.y, centre.y + 1.0f) << "+Z (away from the camera) must be screen up";
        // Each pass makes its own camera, so this one is removed before the next projection is
        // tried.
        Object::Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 10});
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 5}, screen).z, 0.0f);
    // The sign of z is what tells a caller that a point is behind the camera; x and y alone do not
    // show it.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}, screen).z, 0.0f);
}

TEST_F(CameraTest, ScreenRayPassesBackThroughTheProjectedPoint) {
    Camera* cam = MakeCamera({3, 12, -8}, {1, 0, 2});
    const Vec3 worldPoints[] = {{0, 0, 0}, {2.5f, 0.5f, 4}, {-3, 1, -1}};
    for (const Vec3& p : worldPoints) {
        const Vec3 s = cam->WorldToScreenPoint(p, screen);
        Vec3 origin, dir;
        // Dropping z loses the depth, so only a line can be recovered. The check is therefore the
        // distance from the point to the ray, not equality of points.
        cam->ScreenPointToRay(Vec2(s), screen, origin, dir);
        const Vec3 toPoint = p - origin;
        // This finds the foot of the perpendicular from p, which holds only if dir has unit
        // length; a longer or shorter dir would fail the check.
        const Vec3 closest = origin + dir * glm::dot(toPoint, dir);
        EXPECT_LT(glm::length(closest - p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndFollowsEnabling) {
    Camera* a = MakeCamera({0, 5, 0}, {0, 0, 1});
    Camera* b = MakeCamera({0, 5, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), a);
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    // An enabled camera without the tag takes over while the tagged one is disabled.
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b->SetEnabled(true);
    EXPECT_EQ(Camera::main(), b);
    Object::Destroy(b->gameObject());
    Frames(1);
    // The other camera's object is still inactive, so nothing is left to choose.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tt::test
