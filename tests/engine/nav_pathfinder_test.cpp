// The path search against a plain grid search on furnished floors, while
// cutters open and close, and at the awkward ends of a query (same cell,
// blocked start or goal, no way through); line of sight against the cell walk.
#include <cmath>
#include <vector>

#include "core/floor_fixture.h"
#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/nav_cutter.h"
#include "engine/nav_reference.h"
#include "engine/nav_surface.h"
#include "engine/nav_system.h"
#include "engine/sphere_collider.h"
#include "harness.h"
#include "support/path_length.h"

namespace tt::test {
namespace {

float DistXZ(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Random pairs of walkable cell centres: the search's grid cost must be the plain search's, the
// smoothed path no longer than it and on walkable cells, the status what reachability says.
void ExpectShortestPaths(NavSystem& nav, const char* label, int pairs) {
    const NavGrid* g = nav.GridAt({0, 0, 0});
    ASSERT_NE(g, nullptr) << label;
    std::vector<Vec3> path;
    int searched = 0, unreachable = 0;
    for (int q = 0; q < pairs; ++q) {
        int a = -1, b = -1;
        while (a < 0 || !g->IsWalkableIndex(a)) a = Random::Range(0, g->CellCount());
        while (b < 0 || !g->IsWalkableIndex(b)) b = Random::Range(0, g->CellCount());
        const float reference = ReferenceCost(*g, a, b);
        const NavPathStatus status = nav.FindPath(g->CellCenter(a), g->CellCenter(b), path);
        if (reference < 0.0f) {
            ++unreachable;
            EXPECT_EQ(status, NavPathStatus::Partial) << label << " query " << q;
            continue;
        }
        ASSERT_EQ(status, NavPathStatus::Complete) << label << " query " << q;
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.back(), g->CellCenter(b)) << label << " query " << q;
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_TRUE(g->LineOfSight(path[i - 1], path[i])) << label << " query " << q << " segment " << i;
        EXPECT_LE(PathLengthXZ(path), reference + 1e-3f) << label << " query " << q;
        const float cost = nav.Pathfinder().LastGridCost();
        if (cost < 0.0f) continue;  // in sight: no search needed
        ++searched;
        EXPECT_NEAR(cost, reference, 1e-3f) << label << " query " << q;
    }
    EXPECT_GT(searched, pairs / 4) << label << ": too few queries needed a search to tell anything";
    EXPECT_LT(unreachable, pairs / 2) << label;
}

GameObject* Box(const Vec3& center, const Vec3& size, float yaw = 0.0f) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(center);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->AddComponent<BoxCollider>()->Size = size;
    return go;
}
NavCutter* Cutter(const Vec3& center, const Vec3& size, bool enabled) {
    GameObject* go = GameObject::Create("cutter");
    go->transform()->SetPosition(center);
    auto* c = go->AddComponent<NavCutter>();
    c->Size = size;
    c->SetEnabled(enabled);
    return c;
}

// A 20 m x 20 m floor around the origin, agent radius 0.3 m.
class NavSearchTest : public EngineTest {
protected:
    NavSearchTest() {
        GameObject* floor = GameObject::Create("floor");
        floor->AddComponent<NavSurface>()->Size = {20, 0, 20};
    }
    NavSystem& Nav() { return world.Nav(); }
    std::vector<Vec3> path;
};

struct Layout {
    const char* label;
    void (*build)();
};

const Layout LAYOUTS[] = {
    {"scattered turned boxes",
     [] {
         for (int i = 0; i < 30; ++i)
             Box({Random::Range(-9.0f, 9.0f), 0.5f, Random::Range(-9.0f, 9.0f)},
                 {Random::Range(0.3f, 3.0f), 1, Random::Range(0.3f, 3.0f)}, Random::Range(0.0f, 90.0f));
     }},
    {"shelf rows with aisles",
     [] {
         for (int row = 0; row < 6; ++row)
             for (int col = 0; col < 3; ++col)
                 Box({-6.0f + 6.0f * col, 0.9f, -8.0f + 3.2f * row}, {4.0f, 1.8f, 0.6f});
     }},
    {"walls with staggered doors",
     [] {
         for (int k = 0; k < 4; ++k) {
             const float z = -6.0f + 4.0f * k, door = k % 2 ? 6.0f : -6.0f;
             Box({door - 7.5f, 1.0f, z}, {13.0f, 2.0f, 0.3f});
             Box({door + 7.5f, 1.0f, z}, {13.0f, 2.0f, 0.3f});
         }
     }},
    {"diagonal slats (corners that must not be cut)",
     [] {
         for (int i = 0; i < 9; ++i)
             Box({-8.0f + 2.0f * i, 0.5f, static_cast<float>(i % 3) * 3.0f - 3.0f}, {3.0f, 1, 0.2f}, 45.0f);
     }},
    {"round pillars",
     [] {
         for (int i = 0; i < 20; ++i) {
             GameObject* go = GameObject::Create("pillar");
             go->transform()->SetPosition({Random::Range(-9.0f, 9.0f), 1.0f, Random::Range(-9.0f, 9.0f)});
             if (i % 2)
                 go->AddComponent<SphereCollider>()->Radius = Random::Range(0.2f, 0.8f);
             else
                 go->AddComponent<CapsuleCollider>()->Radius = Random::Range(0.2f, 0.6f);
         }
     }},
};

TEST_F(NavSearchTest, GridCostsMatchAPlainSearchWhileCuttersOpenAndClose) {
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.label);
        for (GameObject* go : world.AllObjects())
            if (go && go->name() != "floor") Object::Destroy(go);
        Frames(1);
        layout.build();
        // Locked tiles: one carved from the start, one that closes later, one across a wall's end.
        NavCutter* cutters[] = {Cutter({-5, 0, 5}, {4, 1, 4}, true), Cutter({5, 0, -5}, {3, 1, 5}, false),
                                Cutter({6, 0, 2}, {2, 1, 9}, true)};
        Frames(2);
        ExpectShortestPaths(Nav(), layout.label, 100);
        // Every cutter flips; the next queries must see the new cells at once.
        for (NavCutter* c : cutters) c->SetEnabled(!c->enabled());
        Frames(2);
        ExpectShortestPaths(Nav(), layout.label, 100);
        cutters[0]->SetEnabled(true);
        Frames(2);
        ExpectShortestPaths(Nav(), layout.label, 60);
        for (NavCutter* c : cutters) Object::Destroy(c->gameObject());
    }
}

TEST_F(NavSearchTest, AwkwardEndsOfAQuery) {
    // A solid block, a closed room at (5, 5) and a big pad that leaves no walkable cell within 3 m.
    Box({-6, 1, 6}, {2, 2, 2});
    Box({5, 1, 3.5f}, {3.2f, 2, 0.2f});
    Box({5, 1, 6.5f}, {3.2f, 2, 0.2f});
    Box({3.5f, 1, 5}, {0.2f, 2, 3.2f});
    Box({6.5f, 1, 5}, {0.2f, 2, 3.2f});
    Box({-4, 1, -5}, {9, 2, 9});
    Frames(2);
    struct Case {
        const char* label;
        Vec3 from, to;
        NavPathStatus status;
        float endNearGoal;  // the path ends within this of the goal (0: exactly on it)
    };
    const Case cases[] = {
        {"start == end", {2, 0, 2}, {2, 0, 2}, NavPathStatus::Complete, 0.0f},
        {"start == end in one cell", {2.01f, 0, 2.01f}, {2.1f, 0, 2.1f}, NavPathStatus::Complete, 0.0f},
        {"start inside the block", {-6, 0, 6.5f}, {8, 0, -8}, NavPathStatus::Complete, 0.0f},
        {"goal inside the block", {8, 0, -8}, {-6, 0, 5.8f}, NavPathStatus::Partial, 1.25f},
        {"start and end in the block", {-6.2f, 0, 6}, {-5.8f, 0, 6}, NavPathStatus::Partial, 1.4f},
        {"goal in a closed room", {-8, 0, 8}, {5, 0, 5}, NavPathStatus::Partial, 2.2f},
        {"start deep in the pad", {-4, 0, -5}, {8, 0, 8}, NavPathStatus::Failed, 0.0f},
        {"goal deep in the pad", {8, 0, 8}, {-4, 0, -5}, NavPathStatus::Partial, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const NavPathStatus status = Nav().FindPath(c.from, c.to, path);
        ASSERT_EQ(status, c.status);
        if (status == NavPathStatus::Failed) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), c.from) << "a path starts where the walker stands";
        const NavGrid* g = Nav().GridAt(c.from);
        for (std::size_t i = 1; i < path.size(); ++i) {
            EXPECT_TRUE(g->IsWalkable(path[i])) << "point " << i;
            if (i > 1) {
                EXPECT_TRUE(g->LineOfSight(path[i - 1], path[i])) << "segment " << i;
            }
        }
        if (c.endNearGoal == 0.0f) {
            EXPECT_EQ(path.back(), c.to);
        } else {
            EXPECT_LT(DistXZ(path.back(), c.to), c.endNearGoal);
        }
    }
}

TEST_F(NavSearchTest, LineOfSightNeverSeesPastTheCellWalk) {
    LAYOUTS[0].build();
    LAYOUTS[3].build();
    Frames(2);
    const NavGrid* g = Nav().GridAt({0, 0, 0});
    const float cs = g->CellSize();
    const Vec2 origin = g->settings().minXZ;
    // Random points, cell corners (lines through them test the no-cutting rule) and points off the grid.
    auto point = [&](int kind) {
        if (kind == 0) return Vec3(Random::Range(-10.5f, 10.5f), 0, Random::Range(-10.5f, 10.5f));
        const int x = Random::Range(0, g->Width() + 1), z = Random::Range(0, g->Depth() + 1);
        const float half = kind == 1 ? 0.0f : 0.5f;
        return Vec3(origin.x + (static_cast<float>(x) + half) * cs, 0,
                    origin.y + (static_cast<float>(z) + half) * cs);
    };
    int agree = 0, seen = 0;
    const int total = 4000;
    for (int i = 0; i < total; ++i) {
        const Vec3 a = point(i % 3);
        // Half the segments short, so that many of them see.
        const Vec3 b =
            i % 2 ? point((i / 3) % 3) : a + Vec3(Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f));
        Vec3 last{0.0f};
        const bool walkBlocked = g->Raycast(a, b, last);
        const bool sees = g->LineOfSight(a, b);
        if (sees) {
            ++seen;
            EXPECT_FALSE(walkBlocked) << "from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
        }
        agree += sees == !walkBlocked;
    }
    EXPECT_GT(seen, total / 10);
    EXPECT_GT(agree, total * 99 / 100) << "line of sight only differs from the walk on grazing lines";
}

TEST_F(NavSearchTest, ALineMayNotSqueezePastABlockedCorner) {
    // A thin post, grown by the agent radius into a round blob of blocked cells; its blocked cell
    // farthest up and right has free cells beside and beyond it.
    Box({4.0f, 0.5f, 4.0f}, {0.1f, 1, 0.1f});
    Frames(2);
    const NavGrid* g = Nav().GridAt({0, 0, 0});
    int bx = -1, bz = -1;
    for (int z = 0; z < g->Depth(); ++z)
        for (int x = 0; x < g->Width(); ++x)
            if (!g->IsWalkableCell(x, z) && (bx < 0 || x + z > bx + bz)) {
                bx = x;
                bz = z;
            }
    ASSERT_GE(bx, 0);
    ASSERT_TRUE(g->IsWalkableCell(bx + 1, bz) && g->IsWalkableCell(bx, bz + 1));
    const float cs = g->CellSize();
    const Vec3 c = g->CellCenter(bx, bz);
    const Vec3 corner{c.x + cs * 0.5f, 0, c.z + cs * 0.5f};
    struct Case {
        const char* label;
        float shift;  // along the blob's outward diagonal, in cells
        bool sees;
    };
    const Case cases[] = {
        {"through the blocked cell's corner", 0.0f, false},
        {"a hair outside the corner", 0.02f, true},
        {"a quarter cell outside", 0.25f, true},
        {"a quarter cell inside", -0.25f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const Vec3 mid = corner + Vec3(k.shift * cs, 0, k.shift * cs);
        const Vec3 d{1.5f * cs, 0, -1.5f * cs};
        EXPECT_EQ(g->LineOfSight(mid - d, mid + d), k.sees);
        EXPECT_EQ(g->LineOfSight(mid + d, mid - d), k.sees) << "either way round";
        Vec3 last{0.0f};
        EXPECT_EQ(!g->Raycast(mid - d, mid + d, last), k.sees) << "as the cell walk says";
    }
}

// A corridor longer than a jump distance can count (8 km of quarter-metre cells), blocked near the far
// end on two of its three rows.
class LongCorridorTest : public EngineTest {};

TEST_F(LongCorridorTest, ARunLongerThanTheTableCountsStillFindsTheShortestPath) {
    GameObject* floor = GameObject::Create("floor");
    auto* surface = floor->AddComponent<NavSurface>();
    surface->Size = {8500, 0, 0.75f};
    surface->AgentRadius = 0.0f;
    Box({4200, 0.5f, -0.125f}, {1, 1, 0.4f});
    Frames(2);
    NavSystem& nav = world.Nav();
    const NavGrid* g = nav.GridAt({0, 0, 0});
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->Width(), 33000) << "the run to the block is longer than a jump distance can count";
    std::vector<Vec3> path;
    const Vec3 from = g->CellCenter(0, 0), to = g->CellCenter(g->Width() - 1, 0);
    ASSERT_EQ(nav.FindPath(from, to, path), NavPathStatus::Complete);
    EXPECT_EQ(path.back(), to);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(g->LineOfSight(path[i - 1], path[i]));
    EXPECT_NEAR(nav.Pathfinder().LastGridCost(), ReferenceCost(*g, 0, g->Width() - 1), 1e-2f);
}

// On the real first floor with its locked tiles, then with each tile's cutter opened in turn.
class FirstFloorNavTest : public FloorTest {};

TEST_F(FirstFloorNavTest, GridCostsMatchAPlainSearchAsTilesOpen) {
    ASSERT_NE(Boot(), nullptr);
    NavSystem& nav = world.Nav();
    ExpectShortestPaths(nav, "first floor", 200);
    std::vector<NavCutter*> cutters = FindObjectsOfType<NavCutter>();
    ASSERT_FALSE(cutters.empty()) << "the first floor has locked tiles";
    for (std::size_t i = 0; i < cutters.size() && i < 3; ++i) {
        cutters[i]->SetEnabled(false);
        Frames(2);
        ExpectShortestPaths(nav, "first floor, a tile opened", 100);
    }
}

}  // namespace
}  // namespace tt::test
