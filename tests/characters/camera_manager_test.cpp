// The play camera on the real first floor: it trails the saleswoman at the
// authored offsets without turning, shows something else for a moment and
// comes back to her, also after a trip to another floor.
#include "characters/camera_manager.h"

#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "engine/input.h"

namespace tt::test {
namespace {

class CameraManagerTest : public FloorTest {
protected:
    void SetUp() override {
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
        player = Boot();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Cam(), nullptr);
        ASSERT_NE(Controller(), nullptr);
    }
    static Camera* Cam() { return CameraManager::Instance()->GetCurrentCamera(); }
    static CameraController* Controller() { return Cam()->GetComponent<CameraController>(); }
    // Where the camera settles over a target: its height is ignored.
    static Vec3 Wanted(const Vec3& target) {
        const CameraController* c = Controller();
        return {target.x + c->offsetX, c->offsetY, target.z + c->offsetZ};
    }
    static float GapTo(const Vec3& target) {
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
    GameObject* player = nullptr;
};

TEST_F(CameraManagerTest, TrailsThePlayerAtTheAuthoredOffsetsWithoutTurning) {
    EXPECT_EQ(CameraManager::Instance()->ActiveCameraType(), CameraType::InGameCamera);
    const CameraController* c = Controller();
    // Level/Environment.json authors the in-game camera 15 up and 8.5 behind.
    EXPECT_FLOAT_EQ(c->offsetX, 0.0f);
    EXPECT_FLOAT_EQ(c->offsetY, 15.0f);
    EXPECT_FLOAT_EQ(c->offsetZ, -8.5f);
    EXPECT_EQ(c->TargetObject.Get(), player->transform());
    const Quat rotation = Cam()->transform()->Rotation();

    Seconds(1.0f);
    EXPECT_LT(GapTo(player->transform()->Position()), 0.05f);
    const Key walks[] = {Key::W, Key::D, Key::S, Key::A};
    for (Key key : walks) {
        SCOPED_TRACE(static_cast<int>(key));
        const Vec3 before = player->transform()->Position();
        Walk(key, 0.6f);
        ASSERT_GT(math::Distance(before, player->transform()->Position()), 1.0f) << "she walked";
        Seconds(1.0f);
        EXPECT_LT(GapTo(player->transform()->Position()), 0.05f);
        EXPECT_FLOAT_EQ(Cam()->transform()->Position().y, 15.0f) << "her height plays no part";
    }
    const Quat after = Cam()->transform()->Rotation();
    EXPECT_NEAR(glm::dot(rotation, after), 1.0f, 1e-6f) << "the camera never turns";
}

TEST_F(CameraManagerTest, AJumpIsCaughtUpSlowlyThenEverFaster) {
    Seconds(1.0f);
    CameraController* c = Controller();
    Transform* cam = Cam()->transform();
    const Vec3 wanted = Wanted(player->transform()->Position());
    cam->SetPosition(wanted + Vec3(5, 0, 0));
    Frames(1);
    EXPECT_NEAR(cam->Position().x - wanted.x, 5.0f * 0.95f, 1e-3f) << "5 % of the gap in the first frame";
    int frames = 0;
    while (math::Distance(cam->Position(), wanted) > 1.0f && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600);
    float last = c->lerpConst;
    // Once within a metre the kept share drops by 0.01 a frame until it is 0.1.
    ASSERT_GT(last, 0.5f);
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        const float expected = last > 0.1f ? last - 0.01f : last;
        ASSERT_NEAR(c->lerpConst, expected, 1e-4f) << "frame " << i;
        last = c->lerpConst;
    }
    EXPECT_NEAR(c->lerpConst, 0.1f, 0.01f);
    EXPECT_LT(math::Distance(cam->Position(), wanted), 1e-3f);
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

        CameraManager::Instance()->ShowWithCam(sight, c.delaySeconds);
        EXPECT_FALSE(playerFollow->enabled());
        EXPECT_EQ(Controller()->TargetObject.Get(), sight->transform());
        auto* follow = sight->GetComponent<FollowedObjectByCamera>();
        ASSERT_NE(follow, nullptr);
        if (own) {
            EXPECT_EQ(follow, own) << "the shown object's own follow is reused";
        }

        Seconds(c.delaySeconds - 0.25f);
        EXPECT_EQ(Controller()->TargetObject.Get(), sight->transform()) << "still looking";
        EXPECT_LT(GapTo(sight->transform()->Position()), 0.05f) << "the camera went there";
        EXPECT_FLOAT_EQ(Cam()->transform()->Position().y, 15.0f);

        Seconds(0.5f);
        EXPECT_TRUE(playerFollow->enabled());
        EXPECT_FALSE(follow->enabled());
        EXPECT_EQ(Controller()->TargetObject.Get(), player->transform()) << "back to the player";
        Seconds(1.5f);
        EXPECT_LT(GapTo(player->transform()->Position()), 0.05f);

        Walk(Key::D, 0.5f);
        Seconds(1.0f);
        EXPECT_LT(GapTo(player->transform()->Position()), 0.05f) << "following her again";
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
    EXPECT_LT(GapTo(next->transform()->Position()), 0.05f);
}

}  // namespace
}  // namespace tt::test
