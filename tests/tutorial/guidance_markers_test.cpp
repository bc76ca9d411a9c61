// The tutorial's three markers on the real first floor (the routing arrow
// needs the player): where they stand, how they move, and that pointing
// again never stacks a second animation.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "core/floor_fixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tutorial/character_routing_arrow.h"
#include "tutorial/point_to_object_arrow.h"
#include "tutorial/spawn_text.h"

namespace tt::test {
namespace {

// Drives the tutorial's markers through their static calls on a booted floor and checks where they
// stand and when they show. Each test points a marker or writes a text, mostly lets frames pass,
// then reads the transform and active flag of the object that Active() returns. SetUp boots the
// floor first, and its assertion keeps a test body from running without a player. Expected
// positions come from the arguments of the call, the floor's bounds or the player's own position.
class GuidanceMarkersTest : public FloorTest {
protected:
    void SetUp() override {
        player = Boot();
        ASSERT_NE(player, nullptr);
    }
    GameObject* player = nullptr;
};

TEST_F(GuidanceMarkersTest, ThePointerArrowBobsFromHalfAMetreBelowItsHeightToHalfAMetreAbove) {
    const Vec3 target(1.0f, 0.0f, 2.0f);
    // The middle height is 4.0 and the delay zero, so after one frame the arrow is near its low
    // end, 4.0 - 0.5 = 3.5. The 0.05 tolerance leaves room for the little it has risen by then.
    PointToObjectArrow::PointToObject(target, 4.0f, 0.0f);
    Frames(1);
    PointToObjectArrow* arrow = PointToObjectArrow::Active();
    ASSERT_NE(arrow, nullptr);
    Transform* t = arrow->transform();
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(t->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 3.5f, 0.05f);
    float low = 100.0f, high = -100.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        low = std::min(low, t->Position().y);
        high = std::max(high, t->Position().y);
    }
    EXPECT_NEAR(low, 3.5f, 0.05f);
    EXPECT_NEAR(high, 4.5f, 0.05f);
    EXPECT_LT(t->Position().y, 4.45f) << "on its way down again after the first second";

    // The arrow is deactivated rather than destroyed, so arrow and t can still be read. Its tween
    // has to be gone too, or pointing again could add a second one.
    PointToObjectArrow::StopArrowMove();
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(GuidanceMarkersTest, APointerArrowStoppedDuringItsDelayStillShowsWhenTheDelayEnds) {
    // The stop comes one frame into a 0.5 s delay, and the 0.6 s wait outlasts that delay. A stop
    // therefore does not cancel a show that is still pending.
    PointToObjectArrow::PointToObject(Vec3(0.0f), 3.0f, 0.5f);
    Frames(1);
    PointToObjectArrow::StopArrowMove();
    Seconds(0.6f);
    ASSERT_NE(PointToObjectArrow::Active(), nullptr);
    EXPECT_TRUE(PointToObjectArrow::Active()->gameObject()->activeSelf());
}

TEST_F(GuidanceMarkersTest, TheFloorTextLiesBesideTheTargetJustAboveTheFloor) {
    // x is 1 + 0 and z is 3 - 2.5 = 0.5, while the heights 2 and 5 give way to a fixed 0.1.
    SpawnText::ShowSpawnText(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 5.0f, -2.5f), "RECEIVE MONEY");
    SpawnText* text = SpawnText::Active();
    ASSERT_NE(text, nullptr);
    const Vec3 at = text->transform()->Position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f) << "the heights of target and offset do not count";
    EXPECT_NEAR(at.z, 0.5f, 1e-4f);
    ASSERT_NE(SpawnText::MessageText(), nullptr);
    EXPECT_EQ(SpawnText::MessageText()->text(), "RECEIVE MONEY");
    EXPECT_TRUE(text->gameObject()->activeSelf());
    SpawnText::HideSpawnText();
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(GuidanceMarkersTest, ALongFloorTextBesideAStationByASideWallEndsInsideTheWalls) {
    const CameraBounds* bounds = CameraManager::Instance()->FloorBounds();
    ASSERT_NE(bounds, nullptr);
    struct Case {
        const char* what;
        Vec3 station;
        const char* line;
    } cases[] = {
        {"the ATM by the right wall", Vec3(5.5f, 0.0f, -5.9f), "ATM: COLLECT THE COINS IT MAKES"},
        {"a desk by the left wall", Vec3(-5.4f, 0.0f, 4.0f), "SUPPLY DESK: REFILL YOUR FABRIC"},
        {"a short line in the middle", Vec3(0.5f, 0.0f, 2.0f), "GET TICKETS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnText::ShowSpawnText(c.station, Vec3(0.0f, 0.0f, -1.2f), c.line);
        Text* label = SpawnText::MessageText();
        ASSERT_NE(label, nullptr);
        // The text is centred on its position, so half its laid-out width on either side gives the
        // two ends compared with the walls.
        const float half =
            0.5f * SpawnText::LaidOutWidth(c.line, label->fontSize(), label->rectTransform()->size().x);
        const Vec3 at = SpawnText::Active()->transform()->Position();
        EXPECT_GE(at.x - half, bounds->Min().x + 0.3f) << "through the left wall";
        EXPECT_LE(at.x + half, bounds->Max().x - 0.3f) << "through the right wall";
        EXPECT_NEAR(at.z, c.station.z - 1.2f, 1e-4f);
        EXPECT_LT(std::fabs(at.x - c.station.x), 2.6f) << "still beside its station";
        // Exact centring is asked of texts under 4 m wide; a longer one may shift by up to 2.6 m
        // to clear a wall.
        if (half < 2.0f) {
            EXPECT_NEAR(at.x, c.station.x, 1e-4f) << "a text with room stays centred on it";
        }
    }
    SpawnText::HideSpawnText();
}

TEST_F(GuidanceMarkersTest, TheRoutingArrowRidesOnThePlayerWithOneAnimationAndHidesNearItsTarget) {
    const Vec3 here = player->transform()->Position();
    const Vec3 target = here + Vec3(5.0f, 0.0f, 0.0f);
    CharacterRoutingArrow::PointToObject(target, true);
    Frames(10);
    // Points again at a new target while the arrow already shows; the tween count further down
    // proves that this added no second animation.
    CharacterRoutingArrow::PointToObject(target + Vec3(0.0f, 0.0f, 1.0f), true);
    Frames(10);
    CharacterRoutingArrow* arrow = CharacterRoutingArrow::Active();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->transform()->IsChildOf(player->transform())) << "it moves with her";
    GameObject* visible = CharacterRoutingArrow::ArrowObject();
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->transform()->parent(), arrow->transform()) << "the first child is the visible arrow";
    EXPECT_TRUE(visible->activeSelf());
    // Turns the forward axis +Z by the arrow's rotation. The last target is 5 m along x and 1 m
    // along z from her, so x should be about 5 / sqrt(26) = 0.98.
    const Vec3 facing = arrow->transform()->Rotation() * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(facing.x, 0.9f) << "it turns towards the target";

    player->transform()->SetPosition(target + Vec3(0.0f, 0.0f, 1.5f));  // 0.5 m from it
    Frames(2);
    EXPECT_FALSE(visible->activeSelf()) << "hidden within 1 m";
    player->transform()->SetPosition(target + Vec3(0.0f, 0.0f, 4.0f));
    Frames(2);
    EXPECT_TRUE(visible->activeSelf()) << "back once she walks away";
    // KillTarget ends the tweens it counts, so this stands after the checks that show and hide the
    // arrow.
    EXPECT_EQ(Tween::KillTarget(visible->transform()), 1) << "one nudge, however often it was shown";

    CharacterRoutingArrow::StopArrowMove();
    Frames(2);
    EXPECT_FALSE(visible->activeSelf());
}

}  // namespace
}  // namespace tt::test
