// Known answers for the shape tests the trigger and ray queries rely on.
#include "engine/collision_shape.h"

#include <gtest/gtest.h>

namespace tt::test {
namespace {

// Checks shape overlaps, squared segment distances and bounds against values that can be worked
// out by hand. TurnedBox turns the three unit axes by a yaw in degrees and takes half extents, so
// {1, 1, 1} gives a box two units wide. The overlap cases run from a table in both argument
// orders, while the bounds test builds its box from a scaled matrix instead.
CollisionShape TurnedBox(const Vec3& center, float yawDeg, const Vec3& half) {
    Quat q = math::Euler(0, yawDeg, 0);
    Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
    return CollisionShape::Box(center, axes, half);
}

TEST(CollisionShape, OverlapsMatchTheGeometry) {
    const CollisionShape unitBox = TurnedBox({0, 0, 0}, 0, {1, 1, 1});
    const CollisionShape diamond = TurnedBox({0, 0, 0}, 45, {1, 1, 1});  // corners at 1.414 on x and z
    struct Case {
        const char* label;
        CollisionShape a, b;
        // Touching counts as overlap: a sphere at x = 1.5 with radius 0.5 just meets the face at x
        // = 1, and two unit boxes 2 apart share a face.
        bool overlap;
    };
    // Several cases defeat a simpler test. The sphere at (1.4, 0, 1.4) is only 0.4 past the corner
    // on each axis, yet 0.566 away, more than its radius of 0.5. The turned box at 2.3 reaches
    // back to 2.3 - 1.414 = 0.886, inside the face at 1, while at 2.5 it stops at 1.086.
    const Case cases[] = {
        {"sphere touching a face", unitBox, CollisionShape::Sphere({1.5f, 0, 0}, 0.5f), true},
        {"sphere off a corner", unitBox, CollisionShape::Sphere({1.4f, 0, 1.4f}, 0.5f), false},
        {"sphere near a turned corner", diamond, CollisionShape::Sphere({1.8f, 0, 0}, 0.45f), true},
        {"sphere beside a turned face", diamond, CollisionShape::Sphere({1.1f, 0, 1.1f}, 0.1f), false},
        {"capsule across a box it never ends in", unitBox,
         CollisionShape::Capsule({-3, 0, 1.2f}, {3, 0, 1.2f}, 0.25f), true},
        {"capsule slanting past a corner", unitBox, CollisionShape::Capsule({1.3f, 0, 3}, {3, 0, 1.3f}, 0.2f),
         false},
        {"vertical capsule reaching a box from below", unitBox,
         CollisionShape::Capsule({0.5f, -3, 0.5f}, {0.5f, -1.5f, 0.5f}, 0.6f), true},
        {"capsules crossing", CollisionShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
         CollisionShape::Capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        {"parallel capsules apart", CollisionShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
         CollisionShape::Capsule({-1, 0, 0.3f}, {1, 0, 0.3f}, 0.1f), false},
        {"boxes face to face", unitBox, TurnedBox({2, 0, 0}, 0, {1, 1, 1}), true},
        {"turned box reaching in with a corner", unitBox, TurnedBox({2.3f, 0, 0}, 45, {1, 1, 1}), true},
        {"turned box just short", unitBox, TurnedBox({2.5f, 0, 0}, 45, {1, 1, 1}), false},
        {"tilted box above a thin slab", TurnedBox({0, 0, 0}, 0, {1, 0.1f, 1}),
         CollisionShape::Box({1.6f, 1.6f, 0}, {{0.7071f, 0.7071f, 0}, {-0.7071f, 0.7071f, 0}, {0, 0, 1}},
                             {1, 0.1f, 1}),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.label;
        // Shapes of different kinds may be handled differently by order, so the answer must not
        // depend on which comes first.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << "swapped: " << c.label;
    }
}

// Results are squared. Over the edge the gap is 0.5 in y and in z, giving 0.25 + 0.25 = 0.5; from
// (2, 2, 2) to the corner (1, 1, 1) it is 1 + 1 + 1 = 3.
TEST(CollisionShape, SegmentToBoxDistanceIsExact) {
    const CollisionShape box = TurnedBox({0, 0, 0}, 0, {1, 1, 1});
    // Passing diagonally over an edge: nearest at the segment's midpoint, 0.5 above the edge's corner line.
    EXPECT_NEAR(SqDistanceSegmentBox({-3, 1.5f, 1.5f}, {3, 1.5f, 1.5f}, box), 0.5f, 1e-5f);
    // Ending outside a corner.
    EXPECT_NEAR(SqDistanceSegmentBox({2, 2, 2}, {5, 5, 5}, box), 3.0f, 1e-5f);
    EXPECT_NEAR(SqDistanceSegmentBox({0, 0, 0}, {0.5f, 0, 0}, box), 0.0f, 1e-6f) << "inside";
}

TEST(CollisionShape, BoundsFollowTurnsAndScale) {
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(1, 2, 3)) * glm::mat4_cast(math::Euler(0, 90, 0)) *
             glm::scale(Mat4(1.0f), Vec3(2, 1, 1));
    ShapeFrame frame;
    // The columns keep the matrix's scale, so axis[0] has length 2 and the box has to take its
    // size from the axes as well.
    for (int i = 0; i < 3; ++i) frame.axis[i] = Vec3(m[i]);
    frame.origin = Vec3(m[3]);
    // The last argument is full size, not half extents: a z size of 4 ends up as 2 either side of
    // the centre along world x.
    CollisionShape box = CollisionShape::BoxInFrame(frame, {0, 0, 0}, {1, 1, 4});
    Aabb b = box.Bounds();
    // Local x (scaled to 2) now runs along world z; local z (4 long) along world x.
    EXPECT_NEAR(b.min.x, 1 - 2.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1 + 2.0f, 1e-5f);
    EXPECT_NEAR(b.min.z, 3 - 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.z, 3 + 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.y - b.min.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace tt::test
