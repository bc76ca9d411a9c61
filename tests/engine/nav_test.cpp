// The walkable grid, path queries and the path follower, driven through the real loop.
// Two 1/60 s frames always contain at least one fixed step, where grid changes are applied.
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/component_factory.h"
#include "engine/layers.h"
#include "engine/nav_cutter.h"
#include "engine/nav_reference.h"
#include "engine/nav_surface.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "harness.h"
#include "support/path_length.h"

namespace tt::test {
namespace {

// Builds a small furnished floor for each test, then checks the navigation answers and the walkers
// that use them. Boxes and cutters change which cells are walkable, NavSystem answers path, ray
// and nearest-point queries from those cells, and PathFollower turns the answers into movement.
// What is placed before a test's first query is already seen by that query; a later change shows
// only after the frames have been stepped, hence the Frames(2) between a change and its check.
// FollowerTest builds on NavTest, so walkers share the same floor and wall helpers. Expected
// distances come from a wall's face plus the 0.3 m agent radius.
float DistXZ(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// False for NaN as well as for either infinity in any component.
bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A 20 m x 20 m floor around the origin, agent radius 0.3 m.
class NavTest : public EngineTest {
protected:
    // Steps no frame, so a test can still place obstacles or change the surface settings before
    // the grid is first asked for.
    NavTest() {
        floor = GameObject::Create("floor");
        surface = floor->AddComponent<NavSurface>();
        surface->Size = {20, 0, 20};
    }
    // Size is the full extent around the centre: {10, 2, 0.5} at the origin covers x from -5 to 5
    // and z from -0.25 to 0.25. The box is unturned; the object is returned so that a test can
    // turn, move or destroy it.
    GameObject* AddBox(const Vec3& center, const Vec3& size, const char* name = "wall") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->Size = size;
        return go;
    }
    // The cutter is left enabled, so it starts to carve once the next fixed step has run.
    NavCutter* AddCutter(const Vec3& center, const Vec3& size) {
        GameObject* go = GameObject::Create("cutter");
        go->transform()->SetPosition(center);
        auto* c = go->AddComponent<NavCutter>();
        c->Size = size;
        return c;
    }
    NavSystem& Nav() { return world.Nav(); }
    // Every segment of the path stays on walkable cells.
    void ExpectWalkable(const std::vector<Vec3>& path) {
        // The path must not be empty here, so callers first check the status of the query. A
        // failed ASSERT in this helper leaves only the helper, not the test that called it.
        const NavGrid* grid = Nav().GridAt(path.front());
        ASSERT_NE(grid, nullptr);
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_TRUE(grid->LineOfSight(path[i - 1], path[i])) << "segment " << i;
    }
    // Walks the grid row by row, so cell (x, z) sits at z * Width() + x and two snapshots of the
    // same floor can be compared with ==.
    std::vector<bool> Snapshot() {
        const NavGrid* g = Nav().GridAt({0, 0, 0});
        std::vector<bool> cells;
        for (int z = 0; z < g->Depth(); ++z)
            for (int x = 0; x < g->Width(); ++x) cells.push_back(g->IsWalkableCell(x, z));
        return cells;
    }

    GameObject* floor = nullptr;
    NavSurface* surface = nullptr;
    // Output of the latest FindPath, reused from query to query; copy it if an earlier result is
    // still needed.
    std::vector<Vec3> path;
};

TEST_F(NavTest, PathGoesAroundAWallAndIsSmoothed) {
    AddBox({0, 1, 0}, {10, 2, 0.5f});
    ASSERT_EQ(Nav().FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
    EXPECT_EQ(path.front(), Vec3(0, 0, -5));
    EXPECT_EQ(path.back(), Vec3(0, 0, 5));
    ExpectWalkable(path);
    // The shortest way passes a wall end grown by the agent radius: 2 * |(5.3, 5)|.
    const float shortest = 2.0f * std::sqrt(5.3f * 5.3f + 5.0f * 5.0f);
    // Any way round must cross z = 0 beyond the grown wall end at 5.3, which gives 2 * 7.286 =
    // 14.57 m. A clearly shorter path would have cut through the margin.
    EXPECT_GT(PathLengthXZ(path), shortest - 0.01f);
    // Cells are a quarter metre: the tightest way through cell centres is about 0.55 m longer,
    // an unsmoothed 8-way cell path about 0.75 m.
    EXPECT_LT(PathLengthXZ(path), shortest + 0.6f);
    // Start and goal plus at most three turns.
    EXPECT_LE(path.size(), 5u) << "line-of-sight smoothing leaves only the turns";
    // Nothing in the way: a straight two-point path.
    ASSERT_EQ(Nav().FindPath({-5, 0, -5}, {5, 0, -3}, path), NavPathStatus::Complete);
    EXPECT_EQ(path.size(), 2u);
}

TEST_F(NavTest, PathsAreAsShortAsAPlainGridSearchFinds) {
    for (int i = 0; i < 25; ++i)
        AddBox({Random::Range(-9.0f, 9.0f), 0.5f, Random::Range(-9.0f, 9.0f)},
               {Random::Range(0.3f, 3.0f), 1, Random::Range(0.3f, 3.0f)});
    const NavGrid* g = Nav().GridAt({0, 0, 0});
    int checked = 0, unreachable = 0;
    for (int q = 0; q < 200; ++q) {
        // Points at cell centres, so the reference compares like with like.
        int a = Random::Range(0, g->CellCount()), b = Random::Range(0, g->CellCount());
        // Pairs with a blocked end are skipped and not counted, which is why the check on the
        // count below asks for far fewer than 200.
        if (!g->IsWalkableIndex(a) || !g->IsWalkableIndex(b)) continue;
        const float reference = ReferenceCost(*g, a, b);
        NavPathStatus status = Nav().FindPath(g->CellCenter(a), g->CellCenter(b), path);
        ++checked;
        // The plain search returns -1 when no route exists. Both ends are walkable here, so the
        // real search must still give a way to somewhere near the goal: Partial, not Failed.
        if (reference < 0) {
            ++unreachable;
            EXPECT_EQ(status, NavPathStatus::Partial) << "query " << q;
            continue;
        }
        ASSERT_EQ(status, NavPathStatus::Complete) << "query " << q;
        ExpectWalkable(path);
        // Smoothing swaps cell moves for straight lines, so it can only shorten. The most it can
        // gain is at a heading of 22.5 degrees, where 8-way moves walk about 1.082 times the
        // straight length: 1 / 1.082 = 0.924, just above the 0.92 used below.
        EXPECT_LE(PathLengthXZ(path), reference + 1e-3f) << "query " << q;
        // Smoothing cuts the grid's zigzags, never more than 8-way moves can lose to straight lines.
        EXPECT_GE(PathLengthXZ(path), reference * 0.92f - 1e-3f) << "query " << q;
    }
    // Keeps the test from passing on an unlucky layout in which hardly any pair was compared.
    EXPECT_GT(checked, 80);
    EXPECT_GT(checked - unreachable, 60);
}

TEST_F(NavTest, CutterBlocksWhileEnabledAndReopensWhenDisabled) {
    // A wall across the floor with one gap on the east side, and a cutter that fills the gap.
    AddBox({-2, 1, 0}, {16, 2, 0.5f});
    // Besides proving the gap is open, this query makes the grid exist, so the cutter below is a
    // change to a finished grid.
    ASSERT_EQ(Nav().FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
    // Fills x from 6 to 10 and z from -0.5 to 0.5. Unlike a collider it is not grown by the agent
    // radius: with 0.3 added it would reach z = 0.8 and the point at 0.75 checked below would be
    // blocked.
    NavCutter* cutter = AddCutter({8, 0, 0}, {4, 1, 1});
    EXPECT_TRUE(Nav().IsWalkable({8, 0, 0})) << "grid changes wait for the next fixed step";
    Frames(2);
    EXPECT_FALSE(Nav().IsWalkable({8, 0, 0}));
    EXPECT_TRUE(Nav().IsWalkable({8, 0, 0.75f})) << "a cutter carves exactly its footprint";
    // The goal cell itself is still walkable; it is only cut off, so the path leads as near as the
    // walker can get.
    ASSERT_EQ(Nav().FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Partial);
    EXPECT_LT(path.back().z, 0.0f) << "ends on the near side";
    ExpectWalkable(path);

    cutter->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Nav().IsWalkable({8, 0, 0}));
    ASSERT_EQ(Nav().FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
    ExpectWalkable(path);
    EXPECT_EQ(path.back(), Vec3(0, 0, 5));
}

TEST_F(NavTest, IncrementalUpdatesMatchAFullRebuild) {
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        // Boxes run from x = -8 to 7.4 in three staggered rows, close enough for grown footprints
        // to meet. Taking one away must not free cells that a neighbour still blocks.
        float x = -8.0f + static_cast<float>(i) * 1.4f;
        GameObject* b = AddBox({x, 0.5f, static_cast<float>(i % 3) - 1.0f}, {0.8f, 1, 0.6f + 0.1f * i});
        // Yaw rises from 0 to 187 degrees, so turned footprints are compared too, not just ones in
        // line with the grid.
        b->transform()->SetLocalEulerAngles({0, 17.0f * static_cast<float>(i), 0});
        boxes.push_back(b);
    }
    NavCutter* c1 = AddCutter({2, 0, 4}, {3, 1, 2});
    NavCutter* c2 = AddCutter({-3, 0, -4}, {2, 1, 5});
    Frames(2);
    // A mix of changes, each applied incrementally.
    c1->SetEnabled(false);
    Frames(2);
    // Two ways for an obstacle to vanish, destroyed and deactivated, land in the same update.
    Object::Destroy(boxes[3]);
    boxes[5]->SetActive(false);
    Frames(2);
    // The box goes to a place outside c2's footprint (x from -4 to -2), yet the refresh of c2 is
    // what makes the grid read it again.
    boxes[7]->transform()->SetPosition({4, 0.5f, -6});
    c2->Refresh();
    c1->SetEnabled(true);
    AddBox({0, 0.5f, 8}, {3, 1, 0.4f});
    Frames(2);
    // Must be taken before Rebuild, which replaces the piecemeal result with one made from
    // scratch.
    const std::vector<bool> incremental = Snapshot();
    surface->Rebuild();
    Frames(2);
    EXPECT_EQ(incremental, Snapshot());
    // Equal snapshots alone could both have missed the move. This is read after the rebuild, but
    // it speaks for the incremental grid too, since the two match.
    EXPECT_FALSE(Nav().IsWalkable({4, 0, -6})) << "the moved box was re-read on the cutter refresh";
}

TEST_F(NavTest, OnlySolidStaticCollidersInTheWalkingBandAreObstacles) {
    // The layer needs its name before GetMask and NameToLayer look it up.
    Layers::Define(10, "Decor");
    surface->ObstacleLayers = ~LayerMask::GetMask({"Decor"});
    // Applies the changed layer mask to the surface.
    surface->Rebuild();
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas capture nothing. It runs after the object has
        // been placed at (0, 0.5, 0), and a case may move it from there.
        void (*make)(GameObject* go);
        bool blocks;
    };
    const Case cases[] = {
        {"solid box", [](GameObject* go) { go->AddComponent<BoxCollider>(); }, true},
        {"trigger box", [](GameObject* go) { go->AddComponent<BoxCollider>()->IsTrigger = true; }, false},
        {"box with a body",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>();
             // Even a kinematic body, which forces do not move, takes its collider out of the
             // static obstacles.
             go->AddComponent<Rigidbody>()->IsKinematic = true;
         },
         false},
        {"box under a body",
         [](GameObject* go) {
             // The body sits on the parent, so looking for one on the collider's own object would
             // not be enough.
             GameObject* child = GameObject::Create("child", go->transform());
             child->AddComponent<BoxCollider>();
             go->AddComponent<Rigidbody>()->IsKinematic = true;
         },
         false},
        {"overhead beam",
         [](GameObject* go) {
             go->transform()->SetPosition({0, 3, 0});
             go->AddComponent<BoxCollider>();
         },
         false},
        {"floor slab",
         [](GameObject* go) {
             go->transform()->SetPosition({0, -0.4f, 0});
             go->AddComponent<BoxCollider>();
         },
         false},
        {"excluded layer",
         [](GameObject* go) {
             go->SetLayer(Layers::NameToLayer("Decor"));
             go->AddComponent<BoxCollider>();
         },
         false},
        {"disabled collider", [](GameObject* go) { go->AddComponent<BoxCollider>()->SetEnabled(false); },
         false},
        {"collider of a cutter that is off",
         [](GameObject* go) {
             // The same box blocks in the first case; here the switched-off cutter on its object
             // is what lifts it.
             go->AddComponent<BoxCollider>();
             go->AddComponent<NavCutter>()->SetEnabled(false);
         },
         false},
        {"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>(); }, true},
        {"lying capsule",
         [](GameObject* go) {
             // Lying along X, the 3 m capsule covers the origin. Taken as upright it would end at
             // x = -1 + 0.2 + 0.3 = -0.5 and leave the origin free, so this case fails if the
             // direction is ignored.
             go->transform()->SetPosition({-1, 0.3f, 0});
             auto* cap = go->AddComponent<CapsuleCollider>();
             cap->Direction = CapsuleDirection::X;
             cap->Radius = 0.2f;
             cap->Height = 3.0f;
         },
         true},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.label);
        go->transform()->SetPosition({0, 0.5f, 0});
        c.make(go);
        Frames(2);
        EXPECT_EQ(!Nav().IsWalkable({0, 0, 0}), c.blocks) << c.label;
        // Clearing the object and checking the cell again shows that removal frees it, and keeps
        // one case from blocking the next.
        Object::Destroy(go);
        Frames(2);
        EXPECT_TRUE(Nav().IsWalkable({0, 0, 0})) << "cleared after " << c.label;
    }
}

TEST_F(NavTest, NearestWalkablePoint) {
    AddBox({3, 0.5f, 3}, {2, 1, 2});  // blocked out to 4.3 on x with the agent margin
    struct Case {
        const char* label;
        Vec3 point;
        float maxDistance;
        bool found;
        Vec3 expected;
        float tolerance;
    };
    // The answer is the nearest point of a free cell, not its centre: with quarter-metre cells and
    // a margin to 4.3, the cell from 4.25 to 4.5 is free and its edge at 4.25 is returned. That is
    // 0.75 m from x = 3.5, so a limit of 2 finds it and 0.5 does not. The first case also drops
    // the height from 0.7 to the floor.
    const Case cases[] = {
        {"already walkable", {-2, 0.7f, 1}, 1, true, {-2, 0, 1}, 1e-5f},
        {"inside a pillar, near its east side", {3.5f, 0, 3}, 2, true, {4.25f, 0, 3}, 0.01f},
        {"off the floor", {15, 0, 2}, 10, true, {10, 0, 2}, 0.01f},
        {"too far to reach", {3.5f, 0, 3}, 0.5f, false, {}, 0},
    };
    for (const Case& c : cases) {
        Vec3 out{0.0f};
        ASSERT_EQ(Nav().GetNearestWalkable(c.point, c.maxDistance, out), c.found) << c.label;
        if (!c.found) continue;
        EXPECT_LT(glm::length(out - c.expected), c.tolerance) << c.label << " got " << out.x << "," << out.z;
        EXPECT_TRUE(Nav().IsWalkable(out)) << c.label;
    }
}

TEST_F(NavTest, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
    // A closed 3 m room around (5, 5).
    AddBox({5, 1, 3.5f}, {3.2f, 2, 0.2f});
    AddBox({5, 1, 6.5f}, {3.2f, 2, 0.2f});
    AddBox({3.5f, 1, 5}, {0.2f, 2, 3.2f});
    AddBox({6.5f, 1, 5}, {0.2f, 2, 3.2f});
    ASSERT_EQ(Nav().FindPath({-5, 0, -5}, {5, 0, 5}, path), NavPathStatus::Partial);
    ExpectWalkable(path);
    // The nearest reachable cells hug the outside of a wall, 1.5 + 0.1 + 0.3 m from the centre.
    EXPECT_LT(DistXZ(path.back(), {5, 0, 5}), 2.2f);
    // Any nearer and the path would end inside the wall's margin.
    EXPECT_GT(DistXZ(path.back(), {5, 0, 5}), 1.85f);

    // A goal inside a solid block ends beside it, at its nearest side (z = 5, grown by 0.3).
    AddBox({-6, 1, 6}, {2, 2, 2});
    // The query above already made the grid, so this block needs a step before it counts.
    Frames(2);
    ASSERT_EQ(Nav().FindPath({-6, 0, 0}, {-6, 0, 5.8f}, path), NavPathStatus::Partial);
    // From z = 5.8 the face at z = 5 is 0.8 m away, the sides 1 m and the far face 1.2 m, so the
    // path ends in front of that face with x unchanged.
    EXPECT_NEAR(path.back().z, 4.7f, 0.1f);
    EXPECT_NEAR(path.back().x, -6.0f, 1e-3f);
    EXPECT_TRUE(Nav().IsWalkable(path.back()));
}

TEST_F(NavTest, GridRaycastStopsBeforeTheFirstBlockedCell) {
    AddBox({0, 1, 0}, {4, 2, 0.5f});
    Vec3 last{0.0f};
    // True means blocked, with the last walkable point on the line handed back; the slack of 0.26
    // below allows for about one cell.
    ASSERT_TRUE(Nav().Raycast({0, 0, -5}, {0, 0, 5}, last));
    EXPECT_NEAR(last.z, -0.55f, 0.26f) << "wall face 0.25 plus the 0.3 margin";
    EXPECT_TRUE(Nav().IsWalkable(last));
    // x = 3 passes the grown wall end at 2.3. An unblocked ray returns false and hands back its
    // own end point.
    EXPECT_FALSE(Nav().Raycast({3, 0, -5}, {3, 0, 5}, last));
    EXPECT_EQ(last, Vec3(3, 0, 5));
}

TEST_F(NavTest, ComponentsAreMadeByName) {
    for (const char* type : {"NavSurface", "NavCutter", "PathFollower"})
        EXPECT_TRUE(ComponentFactory::Has(type)) << type;
}

class FollowerTest : public NavTest {
protected:
    // The walker has no destination yet and stands until given one. The end-reached distance of
    // 0.1 m set here is what the arrival checks in the tests below count on.
    PathFollower* MakeFollower(const Vec3& at, float speed = 4.0f, const char* name = "walker") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* f = go->AddComponent<PathFollower>();
        f->SetMaxSpeed(speed);
        f->SetEndReachedDistance(0.1f);
        return f;
    }
    Vec3 Pos(const PathFollower* f) const { return f->transform()->Position(); }
};

TEST_F(FollowerTest, WalksAroundAWallAndArrives) {
    AddBox({0, 1, 0}, {10, 2, 0.5f});
    PathFollower* f = MakeFollower({0, 0, -5});
    f->SetDestination({0, 0, 5});
    // Asked before any frame has run: setting a distant destination must not leave a stale
    // "reached" behind.
    EXPECT_FALSE(f->reachedDestination());
    float fastest = 0.0f;
    // At most 6 s, or 24 m at full speed, for a way of about 15 m; the loop ends early on arrival.
    for (int i = 0; i < 6 * 60 && !f->reachedEndOfPath(); ++i) {
        Frames(1);
        fastest = std::max(fastest, glm::length(f->velocity()));
        ASSERT_TRUE(Nav().IsWalkable(Pos(f))) << "frame " << i;
    }
    EXPECT_TRUE(f->reachedEndOfPath());
    EXPECT_TRUE(f->reachedDestination());
    EXPECT_LE(DistXZ(Pos(f), {0, 0, 5}), 0.1f);
    EXPECT_LE(fastest, 4.0f + 1e-3f);
    // With no turns left, what remains along the path is just the straight distance to the goal.
    EXPECT_NEAR(f->remainingDistance(), DistXZ(Pos(f), {0, 0, 5}), 1e-4f);
    // It faces the way it walked last (towards the goal, from the wall's end).
    Vec3 forward = f->transform()->Forward();
    EXPECT_GT(glm::dot(math::Normalized(Vec3(-5.3f, 0, 5)), forward), 0.8f);
    Frames(10);
    EXPECT_EQ(f->velocity(), Vec3(0.0f)) << "holds its place after arriving";
}

TEST_F(FollowerTest, StopsWhileStoppedAndResumes) {
    PathFollower* f = MakeFollower({-5, 0, 0});
    f->SetDestination({5, 0, 0});
    Seconds(0.5f);
    const Vec3 held = Pos(f);
    // Half a second at 4 m/s is 2 m at most, so this asks for at least half of that.
    EXPECT_GT(held.x, -4.0f);
    f->SetStopped(true);
    Seconds(1.0f);
    // Exact equality: stopping takes hold at once, with no slide and no drift.
    EXPECT_EQ(Pos(f), held);
    EXPECT_EQ(f->velocity(), Vec3(0.0f));
    EXPECT_FALSE(f->reachedEndOfPath());
    f->SetStopped(false);
    // At most 9 m are left, and 3 s at 4 m/s allow 12 m.
    Seconds(3.0f);
    EXPECT_TRUE(f->reachedDestination());
}

TEST_F(FollowerTest, ZeroSpeedNeverArrivesAndNeverGoesNaN) {
    PathFollower* f = MakeFollower({-5, 0, 0}, 0.0f);
    // With zero speed and zero tolerance, any division by speed or by a step's length would show
    // up as NaN in the values checked below.
    f->SetEndReachedDistance(0.0f);
    f->SetDestination({5, 0, 0});
    Seconds(2.0f);
    EXPECT_FALSE(f->reachedEndOfPath());
    EXPECT_FALSE(f->reachedDestination());
    EXPECT_EQ(Pos(f), Vec3(-5, 0, 0));
    EXPECT_TRUE(IsFinite(f->velocity()));
    EXPECT_TRUE(std::isfinite(f->remainingDistance()));
    EXPECT_NEAR(f->remainingDistance(), 10.0f, 1e-3f);
    f->SetMaxSpeed(std::nanf(""));
    // One component that is not a number is enough to refuse the whole destination.
    f->SetDestination({std::nanf(""), 0, 0});
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a number"));
    EXPECT_EQ(f->destination(), Vec3(5, 0, 0)) << "a broken destination leaves the old one";
    Seconds(0.5f);
    EXPECT_EQ(Pos(f), Vec3(-5, 0, 0));
    // Turning towards a direction of zero length is another way to get NaN, so the facing is
    // checked as well.
    EXPECT_TRUE(IsFinite(f->transform()->Rotation() * math::Forward()));
}

TEST_F(FollowerTest, ADestinationItStandsOnIsReachedAtOnce) {
    PathFollower* f = MakeFollower({1, 0, 1});
    // 0.05 m away, inside the 0.1 m tolerance: the answers below must hold before any frame has
    // run, and the walker must not creep the rest of the way afterwards.
    f->SetDestination({1.05f, 0, 1});
    EXPECT_TRUE(f->reachedDestination());
    EXPECT_TRUE(f->reachedEndOfPath());
    EXPECT_FALSE(f->pathPending());
    Frames(5);
    EXPECT_EQ(Pos(f), Vec3(1, 0, 1));
}

TEST_F(FollowerTest, TwoFollowersToOnePointDoNotOverlap) {
    struct Case {
        const char* label;
        float startA, startB;
        bool oneReachesThePoint;
    };
    // At 3 m/s a start 0.6 m nearer means arriving 0.2 s earlier, which settles who takes the
    // point. With equal starts neither has to get it.
    const Case cases[] = {
        {"one gets there first, the other stops beside it", -3.0f, 3.6f, true},
        {"both arrive together and stop side by side", -3.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        // The small opposite z offsets keep the two from meeting exactly head on along one line.
        PathFollower* a = MakeFollower({c.startA, 0, 0.05f}, 3.0f, "a");
        PathFollower* b = MakeFollower({c.startB, 0, -0.05f}, 3.0f, "b");
        a->SetDestination({0, 0, 0});
        b->SetDestination({0, 0, 0});
        Seconds(4.0f);
        EXPECT_GE(DistXZ(Pos(a), Pos(b)), 2 * 0.3f - 0.02f) << c.label;
        // Standing at least 0.58 m apart, they cannot both be within 0.1 m of the point, so being
        // held off by a neighbour has to count as the end of the path.
        EXPECT_TRUE(a->reachedEndOfPath() && b->reachedEndOfPath()) << c.label;
        if (c.oneReachesThePoint) {
            EXPECT_TRUE(a->reachedDestination() || b->reachedDestination()) << c.label;
        }
        Frames(10);
        EXPECT_LT(glm::length(a->velocity()) + glm::length(b->velocity()), 1e-3f) << "settled: " << c.label;
        EXPECT_TRUE(IsFinite(Pos(a)) && IsFinite(Pos(b))) << c.label;
        // Both must be gone before the next pair starts, or they would still crowd the shared
        // point.
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(FollowerTest, NeighboursNeverPushAFollowerIntoBlockedCells) {
    AddBox({0, 1, 0}, {8, 2, 0.5f});
    // One stands right at the edge of the wall's margin; the other walks past it along the wall,
    // a little further out, and shoves it towards the wall.
    PathFollower* waiting = MakeFollower({0, 0, -0.55f}, 3.0f, "waiting");
    // Passes only 0.15 m further out than the waiting one, well under the 0.6 m at which two
    // walkers touch, so a shove is certain unless one gives way early.
    PathFollower* passer = MakeFollower({-3, 0, -0.7f}, 3.0f, "passer");
    passer->SetDestination({3, 0, -0.7f});
    bool touched = false;
    // 3 s for a 6 m way that takes 2 s at full speed, leaving time to get round the other.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // Remembers any contact; without one the walkable checks would pass without testing a
        // push.
        touched = touched || DistXZ(Pos(waiting), Pos(passer)) < 0.6f;
        ASSERT_TRUE(Nav().IsWalkable(Pos(waiting))) << "frame " << i;
        ASSERT_TRUE(Nav().IsWalkable(Pos(passer))) << "frame " << i;
    }
    EXPECT_TRUE(touched) << "the two really met";
    EXPECT_TRUE(passer->reachedDestination()) << "and the passer got by";
}

TEST_F(FollowerTest, RepathsWhenACutterClosesItsWay) {
    AddBox({-2, 1, 0}, {16, 2, 0.5f});  // gap on the east side, x > 6.3
    PathFollower* f = MakeFollower({0, 0, -5});
    f->SetDestination({0, 0, 5});
    // Lets the follower get its path through the open gap first, so that the cutter invalidates a
    // path already in use.
    Frames(2);
    ASSERT_TRUE(f->hasPath());
    EXPECT_FALSE(f->isPathPartial());
    NavCutter* cutter = AddCutter({8, 0, 0}, {4, 1, 1});
    Seconds(8.0f);
    EXPECT_TRUE(f->reachedEndOfPath());
    // The end of a partial path counts as the end of the path but not as the destination; callers
    // that need real arrival must ask for the latter.
    EXPECT_TRUE(f->isPathPartial());
    EXPECT_FALSE(f->reachedDestination());
    EXPECT_LT(Pos(f).z, 0.0f);
    cutter->SetEnabled(false);  // waiting at the end of a partial path, it walks on once the way opens
    Seconds(8.0f);
    EXPECT_TRUE(f->reachedDestination());
}

TEST_F(FollowerTest, TeleportStartsOverFromTheNewPlace) {
    PathFollower* f = MakeFollower({-5, 0, 0});
    f->SetDestination({5, 0, 5});
    Seconds(0.5f);
    // The destination outlives the teleport: 0.05 m from it, the walker has arrived at once,
    // without a frame.
    f->Teleport({5, 0, 4.95f});
    EXPECT_TRUE(f->reachedDestination());
    EXPECT_TRUE(f->reachedEndOfPath());
    // Arrival is taken back just as promptly. The 10 m to walk need 2.5 s at 4 m/s, within the 3.5
    // s given.
    f->Teleport({5, 0, -5});
    EXPECT_FALSE(f->reachedEndOfPath());
    Seconds(3.5f);
    EXPECT_TRUE(f->reachedDestination());
}

}  // namespace
}  // namespace tt::test
