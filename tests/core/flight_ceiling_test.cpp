// Items flying on the real floors under the play camera: every floor's
// ceiling line is its back wall's top edge, and a flight at the game's own
// jump height never climbs above that edge on screen (nor above its own
// higher end where that already is), at phone and landscape sizes, while it
// lands on its target in exactly the time it was given.
#include "core/flight_ceiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "core/game_utility.h"
#include "core/level_manager.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt::test {
namespace {

constexpr const char* PAST_TUTORIAL = R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})";

using FlightCeilingFloorsTest = FloorTest;

TEST_F(FlightCeilingFloorsTest, EveryFloorsCeilingIsItsBackWallsTopEdge) {
    StoreSave(PAST_TUTORIAL);
    ASSERT_NE(Boot(), nullptr);
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        if (level > 1) LevelManager::Instance()->LoadLevel(level);
        Seconds(1.0f);
        GameObject* wall = GameObject::Find("WallBack");
        ASSERT_NE(wall, nullptr);
        Transform* trim = wall->transform()->Find("Trim");
        ASSERT_NE(trim, nullptr);
        ASSERT_TRUE(FlightCeiling::IsAvailable() && FlightCeiling::Instance()->HasLine());
        const FlightCeiling* ceiling = FlightCeiling::Instance();
        EXPECT_NEAR(ceiling->Height(), trim->TransformPoint(Vec3(0.0f, 0.5f, 0.0f)).y, 0.01f);
        EXPECT_NEAR(ceiling->BackZ(), trim->TransformPoint(Vec3(0.0f, 0.0f, 0.5f)).z, 0.05f);
    }
}

struct Flight {
    const char* name;
    int width, height;
    Vec3 her, from, to;
};

void PrintTo(const Flight& f, std::ostream* os) {
    *os << f.name;
}

class FlightUnderTheCeilingTest : public FloorTest, public ::testing::WithParamInterface<Flight> {
protected:
    Vec2 Screen() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    float Row(const Vec3& p) const { return Camera::main()->WorldToScreenPoint(p, Screen()).y / Screen().y; }
    // The back wall's top edge as the camera sees it above x.
    float CeilingRow(float x) const {
        const FlightCeiling* c = FlightCeiling::Instance();
        return Row(Vec3(x, c->Height(), c->BackZ()));
    }
    // A screen means a window: the camera frames the floor.
    ScopedRenderer drawn;
};

TEST_P(FlightUnderTheCeilingTest, TheArcStaysUnderTheBackWallsTopAndLandsOnTime) {
    const Flight& f = GetParam();
    world.Input().SetScreenSize(f.width, f.height);
    StoreSave(PAST_TUTORIAL);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    player->transform()->SetPosition(f.her);
    Seconds(2.0f);  // the camera settles on her
    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_TRUE(FlightCeiling::Instance()->HasLine());

    GameObject* item = GameObject::Create("Item");
    item->transform()->SetPosition(f.from);
    // The asked height alone would carry it over the wall's top on screen.
    const float asked =
        std::min(std::max(f.from.y, f.to.y), 3.0f) +
        glm::length(item->transform()->LocalScale()) * ConfigurationService::Configurations().AnimJumpPower;
    bool askedCrosses = false;
    for (float u = 0.05f; u < 1.0f; u += 0.05f) {
        const Vec3 p = f.from + (f.to - f.from) * u + Vec3(0.0f, asked * 4.0f * u * (1.0f - u), 0.0f);
        askedCrosses = askedCrosses || Row(p) > std::max({CeilingRow(p.x), Row(f.from), Row(f.to)});
    }
    ASSERT_TRUE(askedCrosses) << "a flight the ceiling matters for";

    const float power = GameUtility::GetJumpPower(item->transform(), f.to);
    EXPECT_LT(power, asked) << "lowered";
    EXPECT_GE(power, GameUtility::MIN_JUMP_POWER) << "still a hop";
    const float ends = std::max(Row(f.from), Row(f.to));
    constexpr int FLIGHT_FRAMES = 30;
    Tween::Jump(item->transform(), f.to, power, 1, FLIGHT_FRAMES / 60.0f);
    float over = -1.0f;
    for (int i = 1; i < FLIGHT_FRAMES; ++i) {
        Frames(1);
        const Vec3 p = item->transform()->Position();
        over = std::max(over, Row(p) - std::max(CeilingRow(p.x), ends));
    }
    EXPECT_LE(over, 0.005f) << "the item rose above the back wall's top on screen";
    EXPECT_GT(math::Distance(item->transform()->Position(), f.to), 1e-3f) << "not there early";
    Frames(1);
    EXPECT_NEAR(math::Distance(item->transform()->Position(), f.to), 0.0f, 1e-3f) << "landed on time";
}

// Spots on the shop floor: the sewing machine's tray and the supply desk stand
// 1.5 m before the back wall, the trousers shelf in the back row's corner.
const Vec3 BY_THE_SEWING_MACHINE{-2.5f, 0.0f, 9.4f};
const Vec3 SEWING_TRAY{-2.5f, 0.9f, 10.8f};
const Vec3 HER_STACK_THERE{-2.5f, 1.6f, 9.6f};
const Vec3 MID_FLOOR_STACK{0.0f, 1.2f, 3.0f};
const Vec3 SUPPLY_DESK{2.5f, 0.9f, 10.8f};
const Vec3 TROUSERS_SHELF{-4.8f, 1.0f, 9.2f};

#define FLIGHTS_AT(SIZE, W, H)                                                                        \
    Flight{"StackToTray" SIZE, W, H, BY_THE_SEWING_MACHINE, HER_STACK_THERE, SEWING_TRAY},            \
        Flight{"TrayToStack" SIZE, W, H, BY_THE_SEWING_MACHINE, SEWING_TRAY, HER_STACK_THERE},        \
        Flight{"MidFloorToTheDesk" SIZE, W, H, Vec3(0.5f, 0.0f, 6.0f), MID_FLOOR_STACK, SUPPLY_DESK}, \
        Flight {                                                                                      \
        "AlongTheBackRow" SIZE, W, H, Vec3(-1.0f, 0.0f, 9.0f), TROUSERS_SHELF, SUPPLY_DESK            \
    }

INSTANTIATE_TEST_SUITE_P(Screens, FlightUnderTheCeilingTest,
                         ::testing::Values(FLIGHTS_AT("Phone390", 390, 844), FLIGHTS_AT("Phone412", 412, 915),
                                           FLIGHTS_AT("Phone540", 540, 960),
                                           FLIGHTS_AT("Landscape", 1280, 720)),
                         [](const ::testing::TestParamInfo<Flight>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tt::test
