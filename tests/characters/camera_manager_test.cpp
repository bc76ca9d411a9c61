// The play camera on the real first floor: it frames the floor around the
// saleswoman without turning, glides the same at any frame rate, shows
// something else for a moment and comes back to her, also after a trip to
// another floor. It frames only while a renderer draws the scene.
#include "characters/camera_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "tutorial/guidance.h"

namespace tt::test {
namespace {

class CameraManagerTest : public FloorTest {
protected:
    void SetUp() override {
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
        // The side stations were introduced long ago: no floor text draws the view aside.
        for (const char* id : {"1D_shop_atm1", "1D_shop_tipbox1", "1D_shop_supplydesk1", "1D_shop_vending1",
                               "1D_shop_stairs_up"})
            store.SetString(std::string(Guidance::INTRODUCED_KEY_PREFIX) + id, "1");
        player = Boot();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Cam(), nullptr);
        ASSERT_NE(Controller(), nullptr);
    }
    static Camera* Cam() { return CameraManager::Instance()->GetCurrentCamera(); }
    static CameraController* Controller() { return Cam()->GetComponent<CameraController>(); }
    // Where the camera settles over a target.
    static Vec3 Wanted(const Transform& target) { return Controller()->WantedPosition(target); }
    static float GapTo(const Transform& target) {
        return math::Distance(Cam()->transform()->Position(), Wanted(target));
    }
    void Walk(Key key, float seconds) {
        world.Input().SetKey(key, true);
        Seconds(seconds);
        world.Input().SetKey(key, false);
    }
    // A stand-in for a newly shown station or worker, away from the player.
    GameObject* Sight(const Vec3& at) {
        GameObject* go = GameObject::Create("Sight");
        go->transform()->SetPosition(at);
        return go;
    }
    // As in the window: the scene is drawn.
    std::optional<ScopedRenderer> drawn{std::in_place};
    GameObject* player = nullptr;
};

TEST_F(CameraManagerTest, FramesTheFloorAroundThePlayerWithoutTurning) {
    EXPECT_EQ(CameraManager::Instance()->ActiveCameraType(), CameraType::InGameCamera);
    EXPECT_EQ(Controller()->TargetObject.Get(), player->transform());
    ASSERT_NE(CameraManager::Instance()->FloorBounds(), nullptr) << "the shop floor authors its bounds";
    EXPECT_LT(GapTo(*player->transform()), 0.01f) << "the first picture is already framed on her";
    const Quat rotation = Cam()->transform()->Rotation();

    const Key walks[] = {Key::W, Key::D, Key::S, Key::A};
    for (Key key : walks) {
        SCOPED_TRACE(static_cast<int>(key));
        const Vec3 before = player->transform()->Position();
        Walk(key, 0.6f);
        ASSERT_GT(math::Distance(before, player->transform()->Position()), 1.0f) << "she walked";
        Seconds(1.0f);
        EXPECT_LT(GapTo(*player->transform()), 0.05f);
        const float x = Cam()->transform()->Position().x;
        EXPECT_LE(std::fabs(x), std::fabs(player->transform()->Position().x) + 0.05f)
            << "follows her sideways no farther than she went, held back by the walls";
    }
    const Quat after = Cam()->transform()->Rotation();
    EXPECT_NEAR(glm::dot(rotation, after), 1.0f, 1e-6f) << "the camera never turns";
}

TEST_F(CameraManagerTest, TheGlideTakesTheSameTimeAtAnyFrameRate) {
    const float rates[] = {20.0f, 60.0f, 120.0f};
    for (float fps : rates) {
        SCOPED_TRACE(fps);
        Seconds(0.5f);
        Transform* cam = Cam()->transform();
        const Vec3 wanted = Wanted(*player->transform());
        // She stands still, so the wanted position stays fixed while the camera closes the 5 m it
        // is pushed away.
        cam->SetPosition(wanted + Vec3(0, 0, 5));
        Seconds(0.5f, 1.0f / fps);
        // About 0.249 m should be left. Moving by 6 x dt of the gap per frame would leave 5 x
        // 0.7^10 = 0.14 m at 20 fps but 0.23 m at 120 fps, and both miss the 1 cm tolerance.
        const float gap = math::Distance(cam->Position(), wanted);
        // exp(-6 * 0.5) of the 5 m jump is left, whatever the frame rate.
        EXPECT_NEAR(gap, 5.0f * std::exp(-Controller()->FollowSharpness * 0.5f), 0.01f);
    }
}

TEST_F(CameraManagerTest, UndrawnTheCameraWaitsAndTheFirstDrawnFrameShowsHer) {
    drawn.reset();
    Transform* cam = Cam()->transform();
    const Vec3 parked = cam->Position();
    Walk(Key::D, 0.6f);
    Walk(Key::W, 0.6f);
    Seconds(0.5f);
    EXPECT_EQ(cam->Position(), parked) << "headless: no framing";
    ASSERT_GT(GapTo(*player->transform()), 0.5f) << "she walked away from the framing";

    drawn.emplace();
    Frames(1);
    EXPECT_LT(GapTo(*player->transform()), 0.01f) << "framed at once, no glide from the stale place";
    Walk(Key::S, 0.6f);
    Seconds(1.0f);
    EXPECT_LT(GapTo(*player->transform()), 0.05f) << "and it follows her again";
}

// Whether the segment a-b passes through the box lo-hi (slab test).
bool SegmentHitsBox(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    // The stretch of the segment inside all the slabs tested so far, as shares of its length; it
    // starts as the whole segment.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // Parallel to this pair of faces: dividing by d would blow up, and the axis either rules
        // out a hit or limits nothing.
        if (std::fabs(d) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        // Where the segment crosses the two faces. Going down from y 10 to 0 past a box from 0 to
        // 1.26 gives 1 and 0.874, which the swap puts in order for a negative d.
        float ta = (lo[i] - a[i]) / d, tb = (hi[i] - a[i]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // An empty stretch means a miss; merely touching the box, with t0 equal to t1, still
        // counts as a hit.
        if (t0 > t1) return false;
    }
    return true;
}

TEST_F(CameraManagerTest, TheWallsOnTheCamerasSideNeverHideHer) {
    // Level/Wall: 0.3 m thick, its trim tops it at 1.26 of its height scale.
    struct WallCase {
        const char* name;
        bool cameraSide;
    };
    const WallCase walls[] = {{"WallFrontLeft", true}, {"WallFrontRight", true}, {"WallBack", false}};
    for (const WallCase& w : walls) {
        SCOPED_TRACE(w.name);
        GameObject* wall = GameObject::Find(w.name);
        ASSERT_NE(wall, nullptr);
        const Vec3 at = wall->transform()->Position();
        const Vec3 scale = wall->transform()->LocalScale();
        const float top = 1.26f * scale.y;
        // The back wall stands behind her as the camera sees it, so only its height is checked:
        // 1.26 means a height scale of 1.
        if (!w.cameraSide) {
            EXPECT_NEAR(top, 1.26f, 1e-3f) << "the far walls keep their height";
            continue;
        }
        // She walks up to it from the floor, clear of the tiles and the till.
        player->transform()->SetPosition({at.x + (at.x < 0 ? -1.2f : 0.6f), 0.0f, at.z + 2.0f});
        world.Input().SetKey(Key::S, true);
        Seconds(1.0f);
        world.Input().SetKey(Key::S, false);
        // Guards the sight test: far from the wall she would be visible even over a tall one.
        ASSERT_LT(player->transform()->Position().z, at.z + 1.0f) << "she is right behind the wall";
        const Vec3 eye = Cam()->transform()->Position();
        // The half depth of 0.18 m is the wall's 0.15 m plus 3 cm on either side.
        const Vec3 lo{at.x - 0.5f * scale.x, 0.0f, at.z - 0.18f},
            hi{at.x + 0.5f * scale.x, top, at.z + 0.18f};
        // From just above the floor to 1.3 m, because a wall that hides only her feet fails too.
        for (float height : {0.05f, 0.5f, 0.9f, 1.3f})
            EXPECT_FALSE(SegmentHitsBox(eye, player->transform()->Position() + Vec3(0, height, 0), lo, hi))
                << "the wall hides her at " << height << " m";
    }
}

struct ShowCase {
    const char* name;
    bool hasFollow;  // the shown object already carries a follow component
    float delaySeconds;
};

TEST_F(CameraManagerTest, ShowingSomethingLooksAtItForTheDelayThenFollowsThePlayerAgain) {
    const ShowCase cases[] = {{"plain object", false, 2.0f}, {"object with its own follow", true, 3.0f}};
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(1.0f);
        // Raised like a station on a counter: the camera keeps its own height.
        GameObject* sight = Sight(player->transform()->Position() + Vec3(8, 1.5f, 10));
        FollowedObjectByCamera* own = c.hasFollow ? sight->AddComponent<FollowedObjectByCamera>() : nullptr;
        auto* playerFollow = player->GetComponent<FollowedObjectByCamera>();

        // The follow components and the target are checked straight after this call, so the switch
        // must happen inside it and not a frame later.
        CameraManager::Instance()->ShowWithCam(sight, c.delaySeconds);
        EXPECT_FALSE(playerFollow->enabled());
        EXPECT_EQ(Controller()->TargetObject.Get(), sight->transform());
        auto* follow = sight->GetComponent<FollowedObjectByCamera>();
        ASSERT_NE(follow, nullptr);
        if (own) {
            EXPECT_EQ(follow, own) << "the shown object's own follow is reused";
        }

        // The checks bracket the end of the show: for a delay of 2 s they fall at 1.75 s and 2.25
        // s.
        Seconds(c.delaySeconds - 0.25f);
        EXPECT_EQ(Controller()->TargetObject.Get(), sight->transform()) << "still looking";
        EXPECT_LT(GapTo(*sight->transform()), 0.05f) << "the camera went there";

        Seconds(0.5f);
        EXPECT_TRUE(playerFollow->enabled());
        EXPECT_FALSE(follow->enabled());
        EXPECT_EQ(Controller()->TargetObject.Get(), player->transform()) << "back to the player";
        Seconds(1.5f);
        EXPECT_LT(GapTo(*player->transform()), 0.05f);

        Walk(Key::D, 0.5f);
        Seconds(1.0f);
        EXPECT_LT(GapTo(*player->transform()), 0.05f) << "following her again";
        // Destroyed only after the camera has returned to her, so the next case starts from normal
        // following.
        Object::Destroy(sight);
    }
}

TEST_F(CameraManagerTest, AfterAnotherFloorLoadsTheShowReturnsToTheNewPlayer) {
    // A show on the first floor makes the manager know this floor's player.
    CameraManager::Instance()->ShowWithCam(Sight(Vec3(4, 0, 4)), 0.5f);
    Seconds(1.0f);
    ASSERT_EQ(Controller()->TargetObject.Get(), player->transform());

    LevelManager::Instance()->LoadLevel(2);
    Seconds(0.5f);
    // Picks the active object tagged Player, so an inactive one with the same tag is passed over.
    GameObject* next = nullptr;
    for (GameObject* go : world.AllObjects())
        if (go && go->activeInHierarchy() && go->CompareTag("Player")) next = go;
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, player) << "each floor spawns her anew";
    ASSERT_NE(Cam(), nullptr);
    GameObject* sight = Sight(next->transform()->Position() + Vec3(-6, 0, 6));
    CameraManager::Instance()->ShowWithCam(sight, 1.0f);
    EXPECT_EQ(Controller()->TargetObject.Get(), sight->transform());
    Seconds(1.25f);
    EXPECT_EQ(Controller()->TargetObject.Get(), next->transform());
    Seconds(1.5f);
    EXPECT_LT(GapTo(*next->transform()), 0.05f);
}

}  // namespace
}  // namespace tt::test
