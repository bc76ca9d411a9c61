// Walking into the real first floor's solid things - pot plants, decor,
// every station's body and the walls - from all four sides: she slides along
// them and never ends up standing inside one, a pot plant's leaves never
// overlap her, and what she holds in front of her stays inside the walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carry/carry_point.h"
#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "core/floor_fixture.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"

namespace tt::test {
namespace {

// Walking stops on the walking grid's cells (0.25 m): half a cell's diagonal.
constexpr float GRID_SLACK = 0.18f;

class ObstacleWalkTest : public FloorTest {
protected:
    void SetUp() override {
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3]}})");
        player = Boot();
        ASSERT_NE(player, nullptr);
    }
    // Solid, still colliders below a root object of the floor.
    std::vector<Collider*> SolidsUnder(const char* root) {
        std::vector<Collider*> out;
        GameObject* go = GameObject::Find(root);
        if (!go) return out;
        for (Collider* c : go->GetComponentsInChildren<Collider>(false))
            if (!c->IsTrigger && !c->attachedRigidbody() && c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }
    GameObject* player = nullptr;
};

struct Approach {
    const char* name;
    Key key;
    Vec3 from;  // direction from the obstacle towards her start
};

TEST_F(ObstacleWalkTest, SheSlidesAlongPlantsAndStationsInsteadOfWalkingIntoThem) {
    const Approach approaches[] = {{"from the front", Key::W, {0, 0, -1}},
                                   {"from behind", Key::S, {0, 0, 1}},
                                   {"from the left", Key::D, {-1, 0, 0}},
                                   {"from the right", Key::A, {1, 0, 0}}};
    std::vector<Collider*> solids = SolidsUnder("Decor");
    ASSERT_GE(solids.size(), 4u) << "the shop floor has its pot plants";
    for (Collider* c : SolidsUnder("Stations")) solids.push_back(c);
    for (Collider* c : SolidsUnder("Expansion")) solids.push_back(c);
    for (Collider* solid : solids) {
        const Aabb box = solid->bounds();
        const Vec3 centre = box.Center();
        for (const Approach& a : approaches) {
            SCOPED_TRACE(solid->gameObject()->name() + " at " + std::to_string(centre.x) + " " +
                         std::to_string(centre.z) + ", " + a.name);
            const Vec3 reach = box.Extents() + Vec3(1.2f);
            const Vec3 start{centre.x + a.from.x * reach.x, 0.0f, centre.z + a.from.z * reach.z};
            player->transform()->SetPosition(start);
            world.Input().SetKey(a.key, true);
            float closest = 1e9f;
            for (int i = 0; i < 60; ++i) {
                Frames(1);
                Vec3 at = player->transform()->Position();
                at.y = 0.5f * (box.min.y + box.max.y);
                const Vec3 touch = solid->ClosestPoint(at);
                closest = std::min(closest, math::Distance(math::Flat(touch), math::Flat(at)));
            }
            world.Input().SetKey(a.key, false);
            Frames(2);
            // Her body is 0.3 m around her centre; half a walking-grid cell's
            // diagonal (0.18 m) of slack is allowed.
            EXPECT_GE(closest, 0.3f - GRID_SLACK)
                << "she came this close to its side from " << start.x << " " << start.z;
        }
    }
}

TEST_F(ObstacleWalkTest, APotPlantsLeavesNeverOverlapHer) {
    // The crown reaches 0.43 m from the pot's centre, her body 0.3 m from hers.
    constexpr float CROWN = 0.43f, BODY = 0.3f;
    GameObject* decor = GameObject::Find("Decor");
    ASSERT_NE(decor, nullptr);
    const Key keys[] = {Key::W, Key::S, Key::D, Key::A};
    const Vec3 from[] = {{0, 0, -1.5f}, {0, 0, 1.5f}, {-1.5f, 0, 0}, {1.5f, 0, 0}};
    for (Transform* plant : decor->transform()->Children())
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(plant->Position().x) + " " + std::to_string(plant->Position().z) +
                         ", side " + std::to_string(i));
            player->transform()->SetPosition(plant->Position() + from[i]);
            world.Input().SetKey(keys[i], true);
            float closest = 1e9f;
            for (int f = 0; f < 60; ++f) {
                Frames(1);
                closest = std::min(closest, math::Distance(math::Flat(plant->Position()),
                                                           math::Flat(player->transform()->Position())));
            }
            world.Input().SetKey(keys[i], false);
            Frames(2);
            EXPECT_GE(closest, CROWN + BODY - GRID_SLACK);
        }
}

struct WallWalk {
    const char* name;
    Vec3 start;
    Key key;
    Vec3 outward;     // from the floor through the wall
    float innerFace;  // the painted wall's face towards the floor, along outward
};

TEST_F(ObstacleWalkTest, WhatSheHoldsStaysInsideTheWalls) {
    // The painted walls stand 0.15 m either side of their line (Level/Wall):
    // the side walls at x = +-6.15, the back wall at z = 12.15, the front ones at z = -8.15.
    const WallWalk walls[] = {{"left wall", {-4.5f, 0, 4.0f}, Key::A, {-1, 0, 0}, 6.0f},
                              {"right wall", {4.5f, 0, 8.0f}, Key::D, {1, 0, 0}, 6.0f},
                              {"back wall", {0, 0, 10.5f}, Key::W, {0, 0, 1}, 12.0f},
                              {"front wall", {3.6f, 0, -5.0f}, Key::S, {0, 0, -1}, 8.0f}};
    Transform* hands = nullptr;
    for (CarryPoint* p : player->GetComponentsInChildren<CarryPoint>(false))
        if (p->gameObject()->name() == "HandsPoint") hands = p->transform();
    ASSERT_NE(hands, nullptr);
    for (const WallWalk& w : walls) {
        SCOPED_TRACE(w.name);
        player->transform()->SetPosition(w.start);
        world.Input().SetKey(w.key, true);
        float deepest = -1e9f;
        for (int f = 0; f < 150; ++f) {
            Frames(1);
            deepest = std::max(deepest, glm::dot(hands->Position(), w.outward));
        }
        world.Input().SetKey(w.key, false);
        Frames(2);
        ASSERT_GT(deepest, w.innerFace - 1.5f) << "she reached the wall";
        // A carried item reaches 0.2 m beyond the point it sits on.
        EXPECT_LE(deepest + 0.2f, w.innerFace) << "her stack would poke through the wall";
    }
}

TEST_F(ObstacleWalkTest, TheWallsHoldHerInsideTheStoreAndTheDoorOnlyUpToItsThreshold) {
    // Walking hard at every wall and out through the open door: she stays on
    // the floor's rectangle (the threshold is part of it), never in the street.
    const CameraBounds* floor = CameraManager::Instance()->FloorBounds();
    ASSERT_NE(floor, nullptr);
    const Vec2 lo = floor->Min(), hi = floor->Max();
    struct Case {
        const char* name;
        Vec3 from;
        Key key;
    };
    const Case cases[] = {{"out through the door", {0, 0, -6.5f}, Key::S},
                          {"at the left wall", {-4.5f, 0, 6.0f}, Key::A},
                          {"at the right wall", {4.5f, 0, 6.0f}, Key::D},
                          {"at the back wall", {0.0f, 0, 10.5f}, Key::W}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->transform()->SetPosition(c.from);
        world.Input().SetKey(c.key, true);
        for (int i = 0; i < 40; ++i) {
            Seconds(0.1f);
            const Vec3 at = player->transform()->Position();
            ASSERT_TRUE(at.x >= lo.x - 1e-3f && at.x <= hi.x + 1e-3f && at.z >= lo.y - 1e-3f &&
                        at.z <= hi.y + 1e-3f)
                << "she is outside the store at " << at.x << " " << at.z;
        }
        world.Input().SetKey(c.key, false);
        if (c.key == Key::S) {
            EXPECT_LT(player->transform()->Position().z, -7.9f) << "she reaches the threshold";
        }
    }
}

}  // namespace
}  // namespace tt::test
