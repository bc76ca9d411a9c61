// Waypoint paths: segment lengths and total, the point and direction at a
// distance (clamped to the ends), and adding and moving points.
#include "ai/waypoints_group.h"

#include "harness.h"

namespace tt::test {

class WaypointsTest : public EngineTest {
protected:
    // Index -1 appends at the end, and the position chosen there is overwritten at once by the
    // wanted local one. A non-zero `at` makes local and world coordinates differ.
    WaypointsGroup* MakeGroup(std::initializer_list<Vec3> points, Vec3 at = Vec3(0.0f)) {
        GameObject* go = GameObject::Create("Route");
        go->transform()->SetPosition(at);
        auto* group = go->AddComponent<WaypointsGroup>();
        for (const Vec3& p : points) {
            group->AddWaypointAfter(-1);
            group->GetWaypointChildren().back().SetLocalPosition(p);
        }
        return group;
    }
};

TEST_F(WaypointsTest, DistancesAndPointsAlongThePath) {
    // The segments are 3 and 4 long, 7 in total. The route is shifted by (1, 0, 1), so its last
    // point, local (3, 0, 4), lies at world (4, 0, 5).
    WaypointsGroup* g = MakeGroup({Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 0, 4)}, Vec3(1, 0, 1));
    EXPECT_FLOAT_EQ(g->TotalDistance(), 7.0f);
    EXPECT_FLOAT_EQ(g->GetWaypointChildren()[0].DistanceToNextPoint(), 3.0f);
    EXPECT_FLOAT_EQ(g->GetWaypointChildren()[2].DistanceToNextPoint(), 0.0f);
    struct Case {
        float distance;
        Vec3 position;
        Vec3 direction;
    };
    // Distance 5 uses up the first 3 and goes 2 into the second segment, giving (4, 0, 3).
    // Distance 9 exceeds 7, so it stops at the last point but keeps the last segment's direction.
    for (const Case c :
         {Case{0.0f, Vec3(1, 0, 1), Vec3(1, 0, 0)}, Case{1.5f, Vec3(2.5f, 0, 1), Vec3(1, 0, 0)},
          Case{5.0f, Vec3(4, 0, 3), Vec3(0, 0, 1)}, Case{9.0f, Vec3(4, 0, 5), Vec3(0, 0, 1)}}) {
        EXPECT_NEAR(math::Distance(g->GetPositionWithDistance(c.distance), c.position), 0.0f, 1e-4f)
            << c.distance;
        EXPECT_NEAR(math::Distance(g->GetDirectionWithDistance(c.distance), c.direction), 0.0f, 1e-4f)
            << c.distance;
    }
    EXPECT_TRUE(g->IsTraverseable());
    // Removing from the end keeps index 1 valid for the second call.
    g->RemoveWaypoint(2);
    g->RemoveWaypoint(1);
    EXPECT_FALSE(g->IsTraverseable());
    EXPECT_EQ(g->GetPositionWithDistance(1.0f), Vec3(0.0f)) << "one point is no path";
}

TEST_F(WaypointsTest, AddingAPointSplitsASegmentOrExtendsThePath) {
    WaypointsGroup* g = MakeGroup({Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 2)});
    g->AddWaypointAfter(0);
    ASSERT_EQ(g->GetWaypointChildren().size(), 4u);
    EXPECT_EQ(g->GetWaypointChildren()[1].LocalPosition(), Vec3(1, 0, 0));
    // Appending continues the last segment's direction for 5 units, from (2, 0, 2) to (2, 0, 7).
    // The total becomes 1 + 1 + 2 + 5 = 9.
    g->AddWaypointAfter(-1);
    EXPECT_NEAR(math::Distance(g->GetWaypointChildren().back().LocalPosition(), Vec3(2, 0, 7)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(g->TotalDistance(), 9.0f);

    // The total must follow a moved point without a separate refresh: the last segment shrinks
    // from 5 to 1, leaving 5.
    g->GetWaypointChildren().back().SetPosition(Vec3(2, 0, 3));
    EXPECT_FLOAT_EQ(g->TotalDistance(), 5.0f);
}

}  // namespace tt::test
