// What a phone held upright shows of the real first floor, computed through
// the play camera's own projection (what the renderer draws, not pixels of a
// picture): at 390 x 844 every world label and count is at least 11 px tall
// and she at least 36 px, wherever she walks; the view follows her within the
// floor's bounds; a landscape window keeps its close follow.
#include <algorithm>
#include <string>

#include "ai/wish_canvas.h"
#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "core/floor_fixture.h"
#include "engine/blueprint.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace tt::test {
namespace {

constexpr float MIN_LABEL_PX = 11.0f;
constexpr float MIN_HER_PX = 36.0f;
constexpr float HER_HEIGHT = 1.6f;  // her collider's height

class CameraReadabilityTest : public FloorTest {
protected:
    void BootAt(int w, int h) {
        screen = Vec2(static_cast<float>(w), static_cast<float>(h));
        world.Input().SetScreenSize(w, h);
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
        player = Boot();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Cam(), nullptr);
    }
    static Camera* Cam() { return CameraManager::Instance()->GetCurrentCamera(); }
    // She stands at p and the camera has settled on her.
    void StandAt(const Vec3& p) {
        player->transform()->SetPosition(p);
        Cam()->transform()->SetPosition(
            Cam()->GetComponent<CameraController>()->WantedPosition(*player->transform()));
    }
    Vec3 Screen(const Vec3& world) const { return Cam()->WorldToScreenPoint(world, screen); }
    // Screen height of a world segment from a to b, pixels.
    float PixelsBetween(const Vec3& a, const Vec3& b) const {
        const Vec3 pa = Screen(a), pb = Screen(b);
        return glm::length(Vec2(pa.x - pb.x, pa.y - pb.y));
    }
    // Every text on a world canvas (hidden ones too: they show in play), as
    // drawn with the camera on her beside it: its font's height along its own up axis.
    void ExpectLabelsReadable() {
        const Vec2 lo = CameraManager::Instance()->FloorBounds()->Min() + Vec2(1.0f),
                   hi = CameraManager::Instance()->FloorBounds()->Max() - Vec2(1.0f);
        int seen = 0;
        for (Text* text : FindObjectsOfType<Text>(true)) {
            Canvas* canvas = text->gameObject()->GetComponentInParent<Canvas>();
            if (!canvas || canvas->isScreenSpace()) continue;
            const Transform* t = text->transform();
            const Vec3 at = t->Position();
            if (at.x < lo.x - 2 || at.x > hi.x + 2 || at.z < lo.y - 2 || at.z > hi.y + 2) continue;  // parked
            StandAt({std::clamp(at.x, lo.x, hi.x), 0, std::clamp(at.z - 1.0f, lo.y, hi.y)});
            const Vec3 p = Screen(at);
            ASSERT_GT(p.z, 0.0f);
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y)
                << text->gameObject()->name() << " beside her is on screen";
            ++seen;
            // Bubbles and pills turn to the camera each frame (hidden ones once shown).
            const bool faces = text->gameObject()->GetComponentInParent<LookAtCamera>() ||
                               text->gameObject()->GetComponentInParent<WishCanvas>();
            const Vec3 up = faces ? Cam()->transform()->Up() : t->Up();
            const float em = text->fontSize() * t->LossyScale().y;
            EXPECT_GE(PixelsBetween(at, at + up * em), MIN_LABEL_PX)
                << "'" << text->text() << "' on " << text->gameObject()->name() << " at " << at.x << " "
                << at.z;
        }
        EXPECT_GT(seen, 10) << "the floor's labels were measured";
    }
    Vec2 screen{0.0f};
    GameObject* player = nullptr;
};

TEST_F(CameraReadabilityTest, APortraitPhoneReadsEveryLabelAndSeesHerLargeWhereverSheWalks) {
    BootAt(390, 844);
    // The floor-lying markers and pooled bubbles are on screen beside her too.
    const char* markers[] = {"3DUI/SpawnText", "3DUI/WishCanvas", "3DUI/CapacityCanvas", "Pool/EarnText"};
    const Vec2 lo = CameraManager::Instance()->FloorBounds()->Min(),
               hi = CameraManager::Instance()->FloorBounds()->Max();
    const Vec3 spots[] = {{0, 0, 0},
                          {lo.x + 1.0f, 0, lo.y + 1.5f},
                          {hi.x - 1.0f, 0, hi.y - 1.5f},
                          {hi.x - 1.0f, 0, lo.y + 1.5f},
                          {lo.x + 1.0f, 0, 6.0f}};
    for (const char* path : markers) {
        GameObject* marker = Instantiate(Resources::Load<Blueprint>(path), nullptr);
        ASSERT_NE(marker, nullptr) << path;
        marker->transform()->SetPosition(Vec3(0.8f, 0.1f, 0.5f));
        if (Text* t = marker->GetComponentInChildren<Text>(true); t && t->text().empty()) t->SetText("x2");
    }
    Frames(2);
    for (const Vec3& spot : spots) {
        const std::string where = "she at " + std::to_string(spot.x) + " " + std::to_string(spot.z);
        StandAt(spot);
        Frames(1);
        StandAt(spot);
        const Vec3 feet = player->transform()->Position();
        EXPECT_GE(PixelsBetween(feet, feet + Vec3(0, HER_HEIGHT, 0)), MIN_HER_PX) << where;
        // Within the floor's bounds: the view's centre never leaves the floor, nor does she leave the view.
        const Vec3 at = Screen(feet);
        EXPECT_TRUE(at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y) << where;
        const Vec3 left = Screen(Vec3(lo.x, 0, feet.z)), right = Screen(Vec3(hi.x, 0, feet.z));
        EXPECT_LE(left.x, 1.0f) << where << ": no void beyond the left wall on her row";
        EXPECT_GE(right.x, screen.x - 1.0f) << where << ": no void beyond the right wall on her row";
    }
    ExpectLabelsReadable();
}

TEST_F(CameraReadabilityTest, LandscapeKeepsItsCloseFollow) {
    BootAt(1280, 720);
    StandAt({0, 0, 2});
    const Vec3 feet = player->transform()->Position();
    const float herPx = PixelsBetween(feet, feet + Vec3(0, HER_HEIGHT, 0));
    EXPECT_GE(herPx, 2.0f * MIN_HER_PX) << "she stays large on a landscape window";
    EXPECT_NEAR(math::Distance(Cam()->transform()->Position(), feet), 10.5f, 2.0f);
}

}  // namespace
}  // namespace tt::test
