// Items jumping across the real first floor under the play camera, on a
// phone held upright and on a landscape screen: a jump that would climb off
// the top of the picture is lowered until its whole flight stays on screen,
// one that fits keeps its height (on a phone upright the whole floor is far
// enough away for any item's jump).
#include "core/game_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/floor_fixture.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt::test {
namespace {

struct Flight {
    const char* name;
    int width, height;
    float fromRow, toRow;  // screen rows (share of the height) of the start and the landing
    bool lowered;
};

class JumpOnScreenTest : public FloorTest, public ::testing::WithParamInterface<Flight> {
protected:
    // The point 0.5 m above the floor under a screen point given as shares of the screen.
    Vec3 FloorAt(float column, float row) const {
        const Flight& f = GetParam();
        Vec3 origin, dir;
        const Vec2 size(static_cast<float>(f.width), static_cast<float>(f.height));
        Camera::main()->ScreenPointToRay(Vec2(column, row) * size, size, origin, dir);
        const float t = (0.5f - origin.y) / dir.y;
        return origin + dir * t;
    }
    // A screen means a window: the camera frames the floor.
    ScopedRenderer drawn;
};

TEST_P(JumpOnScreenTest, TheWholeFlightStaysOnScreen) {
    const Flight& f = GetParam();
    world.Input().SetScreenSize(f.width, f.height);
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    ASSERT_NE(Boot(), nullptr);
    Seconds(1.0f);
    ASSERT_NE(Camera::main(), nullptr);
    const Vec3 from = FloorAt(0.5f, f.fromRow), to = FloorAt(0.5f, f.toRow);
    GameObject* item = GameObject::Create("Item");
    item->transform()->SetPosition(from);
    const float asked = 3.0f;
    const float power = GameUtility::FitJumpOnScreen(from, to, asked);
    if (f.lowered) {
        EXPECT_LT(power, asked);
    } else {
        EXPECT_FLOAT_EQ(power, asked) << "a jump that fits keeps its height";
    }
    Tween::Jump(item->transform(), to, power, 1, 0.5f);
    const Vec2 size(static_cast<float>(f.width), static_cast<float>(f.height));
    float top = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        top =
            std::max(top, Camera::main()->WorldToScreenPoint(item->transform()->Position(), size).y / size.y);
    }
    EXPECT_LE(top, GameUtility::TOP_SCREEN_SHARE + 0.01f) << "the item left the top of the picture";
    EXPECT_NEAR(math::Distance(item->transform()->Position(), to), 0.0f, 1e-3f) << "and it landed";
}

INSTANTIATE_TEST_SUITE_P(Screens, JumpOnScreenTest,
                         ::testing::Values(Flight{"PortraitAwayAcrossTheFloor", 390, 844, 0.3f, 0.75f, false},
                                           Flight{"LandscapeAwayNearTheTop", 1280, 720, 0.6f, 0.85f, true},
                                           Flight{"LandscapeTowardsTheCamera", 1280, 720, 0.6f, 0.3f, false},
                                           Flight{"LandscapeAwayAtTheTop", 1280, 720, 0.8f, 0.9f, true},
                                           Flight{"PortraitLowOnTheScreen", 390, 844, 0.25f, 0.35f, false}),
                         [](const ::testing::TestParamInfo<Flight>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tt::test
