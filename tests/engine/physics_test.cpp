// Trigger events, ray casts, sphere overlaps and bodies, driven through the real loop.
// Two 1/60 s frames always contain at least one 0.02 s fixed step.
#include "engine/physics.h"

#include <array>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/component_factory.h"
#include "engine/layers.h"
#include "engine/physics_world.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "harness.h"

namespace tt::test {
namespace {

// One journal row per event heard, so a single meeting of two recorders makes two rows, one from
// each side. The strings are copies, which lets a test count the rows of an object that has since
// been destroyed.
struct TriggerNote {
    std::string who;    // the object that heard it
    std::string event;  // "enter" or "exit"
    std::string otherTag;
};

// Writes every trigger event it hears into a shared journal.
class TriggerRecorder : public Component {
public:
    // The journal is borrowed, not owned. Recorders on different objects append to the same
    // vector, so its rows stand in the order the events were delivered.
    explicit TriggerRecorder(std::vector<TriggerNote>* j) : journal(j) {}
    void OnTriggerEnter(Collider* other) override { journal->push_back({name(), "enter", other->tag()}); }
    void OnTriggerExit(Collider* other) override { journal->push_back({name(), "exit", other->tag()}); }
    std::vector<TriggerNote>* journal;
};

// Builds the two halves of a trigger pair. The station has no body, so whether a pair is eligible
// for events depends on the character's Rigidbody. Both helpers attach a recorder to the shared
// journal, and tests assert on that or on the world's own pair records.
class PhysicsTest : public EngineTest {
protected:
    // A station: a static trigger box of 2 x 2 x 2 at the origin.
    GameObject* MakeStation(const char* name = "station") {
        GameObject* go = GameObject::Create(name);
        go->SetTag("Station");
        auto* box = go->AddComponent<BoxCollider>();
        box->Size = {2, 2, 2};
        box->IsTrigger = true;
        go->AddComponent<TriggerRecorder>(&notes);
        return go;
    }
    // A character: a capsule with a kinematic body, placed at x.
    GameObject* MakeCharacter(float x, const char* name = "player", bool withBody = true) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("Player");
        go->transform()->SetPosition({x, 0, 0});
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->Radius = 0.3f;
        cap->Height = 1.8f;
        // The body is kinematic so that the character stays where a test puts it, with no force
        // moving it. Without a body it is as static as the station, and the two produce no events.
        if (withBody) go->AddComponent<Rigidbody>()->IsKinematic = true;
        go->AddComponent<TriggerRecorder>(&notes);
        return go;
    }
    // Matches on the object's name, so objects sharing a name are counted together. Tests that
    // need separate counts must pass distinct names, and one that reuses names must clear the
    // journal first.
    int Count(const std::string& who, const std::string& event) const {
        int n = 0;
        for (const auto& note : notes)
            if (note.who == who && note.event == event) ++n;
        return n;
    }
    std::vector<TriggerNote> notes;
};

// Walks one character through outside, inside, still inside and outside. The two rows expected
// after ten frames are one enter per side, so an enter repeated on each fixed step would raise the
// total.
TEST_F(PhysicsTest, TriggerEnterAndExitReachBothSidesOnceWithTheOtherTag) {
    MakeStation();
    GameObject* player = MakeCharacter(5.0f);
    Frames(3);
    EXPECT_TRUE(notes.empty());

    player->transform()->SetPosition({0.5f, 0, 0});
    Frames(10);
    ASSERT_EQ(notes.size(), 2u) << "staying inside sends no further enters";
    EXPECT_EQ(Count("station", "enter"), 1);
    EXPECT_EQ(Count("player", "enter"), 1);
    for (const auto& n : notes) EXPECT_EQ(n.otherTag, n.who == "station" ? "Player" : "Station");

    // The capsule's radius is 0.3, so its near edge is at 1.25 - 0.3 = 0.95, just within the box
    // face at x = 1. At 1.35 the edge is at 1.05 and the pair must end.
    player->transform()->SetPosition({1.25f, 0, 0});  // capsule edge still inside the box
    Frames(2);
    EXPECT_EQ(notes.size(), 2u);
    player->transform()->SetPosition({1.35f, 0, 0});  // 0.05 m clear of it
    Frames(2);
    EXPECT_EQ(Count("station", "exit"), 1);
    EXPECT_EQ(Count("player", "exit"), 1);
}

// Covers both conditions for a pair: at least one collider is a trigger and at least one has a
// body. The walker overlaps a trigger but neither side has a body; the two spheres include a body
// but no trigger.
TEST_F(PhysicsTest, NoTriggerEventsWithoutABodyOrWithoutATrigger) {
    MakeStation("a");
    MakeCharacter(0.0f, "staticWalker", /*withBody=*/false);
    GameObject* solid = GameObject::Create("solidBody");
    solid->AddComponent<SphereCollider>();
    solid->AddComponent<Rigidbody>()->IsKinematic = true;
    solid->AddComponent<TriggerRecorder>(&notes);
    solid->transform()->SetPosition({4, 0, 0});
    GameObject* other = GameObject::Create("otherSolid");
    other->AddComponent<SphereCollider>();
    other->AddComponent<TriggerRecorder>(&notes);
    other->transform()->SetPosition({4.2f, 0, 0});
    Frames(5);
    EXPECT_TRUE(notes.empty()) << "static against static, and solid against solid, stay silent";
    EXPECT_EQ(world.Physics().TouchingPairCount(), 0u);

    // Giving the walker a body wakes the trigger.
    GameObject::Find("staticWalker")->AddComponent<Rigidbody>()->IsKinematic = true;
    // Nothing has moved since the silent frames, so these enters show that adding a body is enough
    // to make an existing overlap count.
    Frames(2);
    EXPECT_EQ(Count("a", "enter"), 1);
    EXPECT_EQ(Count("staticWalker", "enter"), 1);
}

// One way for a character to vanish while inside the trigger. The change is a plain function
// pointer, so the lambdas given for it cannot capture and must work from the player alone.
struct GoneCase {
    const char* label;
    void (*makeGone)(GameObject* player);
    bool playerHearsExit;  // the leaving side itself, when it is still alive and active
    int framesForExit;     // destruction happens at the end of the frame
};

class TriggerGoneTest : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

// Each case starts from a touching pair and removes the player's side without moving it away. The
// station must hear one exit, and the player hears its own only where its object survives and
// stays active.
TEST_P(TriggerGoneTest, LeavingWhileInsideSendsTheExitToTheSideThatStays) {
    const GoneCase& c = GetParam();
    MakeStation();
    GameObject* player = MakeCharacter(0.0f);
    Frames(2);
    ASSERT_EQ(Count("station", "enter"), 1);

    c.makeGone(player);
    // Zero frames means the exit must already have been sent inside makeGone, before any further
    // step. The destroy cases wait one frame, because the object or collider is still there until
    // the frame ends.
    if (c.framesForExit > 0) Frames(c.framesForExit);
    EXPECT_EQ(Count("station", "exit"), 1) << c.label;
    EXPECT_EQ(Count("player", "exit"), c.playerHearsExit ? 1 : 0) << c.label;
    EXPECT_EQ(world.Physics().TouchingPairCount(), 0u);
    // By now the pair is gone, and three more frames give later steps the chance to report the
    // same exit again, which would raise the station's count to 2.
    Frames(3);
    EXPECT_EQ(Count("station", "exit"), 1) << "exactly one exit: " << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerGoneTest,
    ::testing::Values(GoneCase{"collider disabled",
                               [](GameObject* p) { p->GetComponent<CapsuleCollider>()->SetEnabled(false); },
                               true, 0},
                      GoneCase{"object deactivated", [](GameObject* p) { p->SetActive(false); }, false, 0},
                      GoneCase{"object destroyed", [](GameObject* p) { Object::Destroy(p); }, false, 1},
                      GoneCase{"parent destroyed",
                               [](GameObject* p) {
                                   // The player itself is never passed to Destroy here. It goes
                                   // because its parent does, so the exit has to come from the
                                   // destruction of a child.
                                   GameObject* parent = GameObject::Create("parent");
                                   p->transform()->SetParent(parent->transform());
                                   Object::Destroy(parent);
                               },
                               false, 1},
                      GoneCase{"collider destroyed",
                               [](GameObject* p) { Object::Destroy(p->GetComponent<CapsuleCollider>()); },
                               true, 1}),
    [](const ::testing::TestParamInfo<GoneCase>& info) {
        // GoogleTest does not accept spaces in a parameterised test's name, so "collider disabled"
        // becomes "collider_disabled". The labels must stay distinct after this change, since
        // duplicate names are refused too.
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

// The two rows are the enters from before. With both sides destroyed in the same frame neither one
// stays to be told, so the journal must not grow, yet the pair must still be dropped from the
// world.
TEST_F(PhysicsTest, ObjectsDestroyedTogetherHearNoExits) {
    GameObject* station = MakeStation();
    GameObject* player = MakeCharacter(0.0f);
    Frames(2);
    ASSERT_EQ(notes.size(), 2u);
    Object::Destroy(station);
    Object::Destroy(player);  // as when a scene is unloaded
    Frames(1);
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(world.Physics().TouchingPairCount(), 0u);
}

// The player stays at the origin throughout. Deactivation must therefore forget the pair as well
// as send the exit; if the pair were remembered, reactivation would look like staying inside and
// the second enter would be missing.
TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
    MakeStation();
    GameObject* player = MakeCharacter(0.0f);
    Frames(2);
    player->SetActive(false);
    Frames(2);
    player->SetActive(true);
    Frames(2);
    EXPECT_EQ(Count("station", "enter"), 2);
    EXPECT_EQ(Count("station", "exit"), 1);
}

// A handler that switches the other collider off: its exit follows at once and nothing repeats.
class DisableOtherOnEnter : public Component {
public:
    // Changes the set of touching pairs from within an event, which is the situation the test
    // needs: the sender may still have other events to deliver when this collider drops out.
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        other->SetEnabled(false);
    }
    void OnTriggerExit(Collider*) override { ++exits; }
    int enters = 0, exits = 0;
};

// Both characters start within the trigger, so the first is switched off while the second's enter
// may still be due. Two enters and two exits show that neither character was skipped or reported
// twice.
TEST_F(PhysicsTest, HandlersMayDisableCollidersWhileEventsAreSent) {
    GameObject* station = MakeStation();
    auto* killer = station->AddComponent<DisableOtherOnEnter>();
    MakeCharacter(0.0f, "p1");
    MakeCharacter(0.2f, "p2");
    Frames(2);
    EXPECT_EQ(killer->enters, 2);
    EXPECT_EQ(killer->exits, 2);
    EXPECT_EQ(world.Physics().TouchingPairCount(), 0u);
}

TEST_F(PhysicsTest, RotatedAndScaledTriggersUseTheirWorldShape) {
    // A long thin box turned 45 degrees about Y under a parent scaled by 2.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* station = MakeStation();
    // Passing false keeps the local values, so the station takes on the parent's scale. The box of
    // 4 x 1 x 0.2 set below then measures 8 x 2 x 0.4 in the world.
    station->transform()->SetParent(parent->transform(), false);
    station->transform()->SetLocalEulerAngles({0, 45, 0});
    station->GetComponent<BoxCollider>()->Size = {4, 1, 0.2f};  // world: 8 long along the diagonal

    GameObject* player = MakeCharacter(0.0f);
    // Moves the player, runs two frames so that a fixed step sees the new position, then asks the
    // world about the pair. Without the frames the answer would describe the previous placement.
    auto place = [&](float x, float z) {
        player->transform()->SetPosition({x, 0, z});
        Frames(2);
        return world.Physics().AreTouching(player->GetComponent<Collider>(),
                                           station->GetComponent<Collider>());
    };
    EXPECT_TRUE(place(2.5f, -2.5f)) << "on the turned diagonal, 3.5 m out";
    EXPECT_FALSE(place(2.5f, 2.5f)) << "the other diagonal";
    // The point lies about 4.67 m out along the diagonal. Less the capsule's radius of 0.3 that is
    // 4.37 m, still past the box's end at 4 m.
    EXPECT_FALSE(place(3.3f, -3.3f)) << "beyond the 4 m half length";
}

// Compares the world's pair records with a brute-force check of all 9730 pairs among 140 random
// colliders. ShapesOverlap is the reference here, so the test is about which pairs are found, not
// about the shape mathematics itself.
TEST_F(PhysicsTest, SweepFindsExactlyThePairsAnAllPairsCheckFinds) {
    std::vector<Collider*> all;
    for (int i = 0; i < 140; ++i) {
        GameObject* go = GameObject::Create("thing");
        go->transform()->SetPosition(
            {Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 1.0f), Random::Range(-5.0f, 5.0f)});
        go->transform()->SetLocalEulerAngles({Random::Range(0.0f, 90.0f), Random::Range(0.0f, 360.0f), 0});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = go->AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->Size = {Random::Range(0.2f, 2.0f), 1,
                                                      Random::Range(0.2f, 2.0f)};
                break;
            case 1:
                c = go->AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(c)->Radius = Random::Range(0.1f, 0.8f);
                break;
            default:
                c = go->AddComponent<CapsuleCollider>();
                static_cast<CapsuleCollider*>(c)->Radius = Random::Range(0.1f, 0.5f);
                break;
        }
        c->IsTrigger = Random::Chance(0.5f);
        // The first 60 colliders get bodies and the other 80 stay static. That mixes body against
        // body, body against static and static against static, the last of which must never be
        // reported.
        if (i < 60) go->AddComponent<Rigidbody>()->IsKinematic = true;
        all.push_back(c);
    }
    for (int round = 0; round < 3; ++round) {
        Frames(2);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider *a = all[i], *b = all[j];
                // Restates the rule for event pairs: a trigger on either side and a body on either
                // side. If that rule changes in the world, this line must change with it.
                bool eligible =
                    (a->IsTrigger || b->IsTrigger) && (a->attachedRigidbody() || b->attachedRigidbody());
                bool touching = eligible && ShapesOverlap(a->WorldShape(), b->WorldShape());
                expected += touching;
                ASSERT_EQ(world.Physics().AreTouching(a, b), touching)
                    << "round " << round << " pair " << i << "," << j;
            }
        // The pair-by-pair queries cannot show a pair that is recorded twice; the total can.
        EXPECT_EQ(world.Physics().TouchingPairCount(), expected);
        EXPECT_GT(expected, 20u) << "the scene is crowded enough to mean something";
        // Only colliders with bodies move between rounds, so the next round must both drop old
        // pairs and find new ones, while the static shapes stay as they were.
        for (Collider* c : all)
            if (c->attachedRigidbody())
                c->transform()->Translate({Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)});
    }
}

// A static collider's shape is kept between steps: every way of changing it
// must still reach the triggers and the ray casts.
TEST_F(PhysicsTest, StaticShapesFollowEveryChangeToThem) {
    // Each change must bring the box over x = 4, where the player stands and the ray comes down.
    // Before it, the box ends at x = 1 and reaches neither.
    struct Case {
        const char* label;
        void (*change)(GameObject* holder, GameObject* station, BoxCollider* box);
    } cases[] = {
        {"moved itself",
         [](GameObject*, GameObject* s, BoxCollider*) {
             s->transform()->SetPosition({4, 0, 0});
         }},
        {"its parent moved",
         [](GameObject* h, GameObject*, BoxCollider*) {
             h->transform()->SetPosition({4, 0, 0});
         }},
        {"its parent scaled",
         [](GameObject* h, GameObject*, BoxCollider*) {
             // Scaling by 5 stretches the half width from 1 to 5, so the box covers x = 4 without
             // its centre moving.
             h->transform()->SetLocalScale({5, 1, 1});
         }},
        {"resized",
         [](GameObject*, GameObject*, BoxCollider* b) {
             b->Size = {9, 2, 2};
         }},
        {"centre moved",
         [](GameObject*, GameObject*, BoxCollider* b) {
             b->Center = {4, 0, 0};
         }},
        {"moved while off, then enabled",
         [](GameObject* h, GameObject*, BoxCollider* b) {
             b->SetEnabled(false);
             h->transform()->SetPosition({4, 0, 0});
             b->SetEnabled(true);
         }},
        {"moved twice, read between",
         [](GameObject* h, GameObject* s, BoxCollider*) {
             // A stop at x = 2 puts the box between 1 and 3, still short of the player. The read
             // then lets any cached position be refreshed, so the second move has to be noticed in
             // its own right.
             h->transform()->SetPosition({2, 0, 0});
             (void)s->transform()->Position();
             h->transform()->SetPosition({4, 0, 0});
         }},
        {"moved to another parent",
         [](GameObject*, GameObject* s, BoxCollider*) {
             GameObject* other = GameObject::Create("other");
             other->transform()->SetPosition({4, 0, 0});
             s->transform()->SetParent(other->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each round reuses the names "station" and "player", so rows left from the last case
        // would be counted in this one.
        notes.clear();
        GameObject* holder = GameObject::Create("holder");
        GameObject* station = MakeStation();
        station->transform()->SetParent(holder->transform(), false);
        GameObject* player = MakeCharacter(4.0f);
        RaycastHit hit;
        // Triggers are included because the station is one. The box top at y = 1 is above the
        // capsule top at 0.9, so once the box is in place it is met before the player; until then
        // the ray can meet only the player.
        auto hitsStation = [&] {
            return Physics::Raycast({4, 5, 0}, {0, -1, 0}, 10.0f, LayerMask::EVERYTHING, hit, true) &&
                   hit.collider->gameObject() == station;
        };
        Frames(2);
        ASSERT_EQ(Count("player", "enter"), 0);
        ASSERT_FALSE(hitsStation());

        c.change(holder, station, station->GetComponent<BoxCollider>());
        EXPECT_TRUE(hitsStation()) << "the ray cast sees it at once";
        Frames(2);
        EXPECT_EQ(Count("player", "enter"), 1) << "the next step finds her inside";
        Object::Destroy(player);
        // The reparenting case leaves the station under another root, so the root is looked up
        // instead of assumed. Destroying it takes the station along, and the holder is destroyed
        // separately only when it is not that root.
        GameObject* root = station->transform()->root()->gameObject();
        Object::Destroy(root);
        if (root != holder) Object::Destroy(holder);
        Frames(1);
    }
}

// The frame's axes are compared with the matrix columns unnormalised, so they must carry scale as
// well as direction. Rotations below a non-uniformly scaled parent also skew the axes, which a
// frame built from separate rotation and scale would miss.
TEST_F(PhysicsTest, ColliderFramesAgreeWithTheTransformMatrix) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({1, 2, 3});
    a->transform()->SetLocalEulerAngles({10, 20, 30});
    a->transform()->SetLocalScale({2, 1, 0.5f});
    GameObject* b = GameObject::Create("b", a->transform());
    b->transform()->SetLocalPosition({-1, 0.5f, 2});
    b->transform()->SetLocalEulerAngles({0, -45, 5});
    GameObject* c = GameObject::Create("c", b->transform());
    c->transform()->SetLocalPosition({0.3f, 0, -0.2f});
    c->transform()->SetLocalScale({1.5f, 1.5f, 3});
    Mat4 m = c->transform()->LocalToWorldMatrix();
    ShapeFrame f = Collider::FrameOf(c->transform());
    for (int i = 0; i < 3; ++i) EXPECT_LT(glm::length(f.axis[i] - Vec3(m[i])), 1e-5f) << "axis " << i;
    EXPECT_LT(glm::length(f.origin - Vec3(m[3])), 1e-5f);
}

class RaycastTest : public EngineTest {
protected:
    // The layers must be defined before the boxes are added, since AddBox looks them up by name
    // and an unknown name gives -1. The boxes are 0.5 wide, so their near faces are at x = 1.75,
    // 3.75, 5.75 and 0.75.
    RaycastTest() {
        Layers::Define(8, "Shelves");
        Layers::Define(9, "Walls");
        AddBox("shelfNear", 2, "Shelves", false);
        AddBox("wall", 4, "Walls", false);
        AddBox("shelfFar", 6, "Shelves", false);
        AddBox("area", 1, "Default", true);
    }
    void AddBox(const char* name, float x, const char* layer, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(Layers::NameToLayer(layer));
        go->transform()->SetPosition({x, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->Size = {0.5f, 1, 1};
        box->IsTrigger = trigger;
    }
};

TEST_F(RaycastTest, FirstHitOnTheMaskedLayers) {
    struct Case {
        const char* label;
        Vec3 origin;
        Vec3 dir;
        float maxDistance;
        int mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const int shelves = LayerMask::GetMask({"Shelves"});
    const int walls = LayerMask::GetMask({"Walls"});
    // The trigger case uses a direction of length 2 and still expects 0.75, so distances are in
    // world units, not multiples of the direction. The ray from x = 10 meets the far shelf's back
    // face at 6.25, giving 3.75.
    const Case cases[] = {
        {"nearest of all", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::EVERYTHING, false, "shelfNear", 1.75f},
        {"mask skips the shelf", {0, 0, 0}, {1, 0, 0}, 100, walls, false, "wall", 3.75f},
        {"triggers when asked", {0, 0, 0}, {2, 0, 0}, 100, LayerMask::EVERYTHING, true, "area", 0.75f},
        {"from behind", {10, 0, 0}, {-1, 0, 0}, 100, shelves, false, "shelfFar", 3.75f},
        {"too short", {0, 0, 0}, {1, 0, 0}, 1.5f, LayerMask::EVERYTHING, false, nullptr, 0},
        {"starting inside ignores that box", {2, 0, 0}, {1, 0, 0}, 100, shelves, false, "shelfFar", 3.75f},
        {"passing above", {0, 1, 0}, {1, 0, 0}, 100, LayerMask::EVERYTHING, false, nullptr, 0},
        {"nothing on the mask", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::NOTHING, true, nullptr, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, LayerMask::EVERYTHING, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.label;
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expected) << c.label;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.label;
        // Distance is measured along the unit direction, so the table's direction is normalised
        // before the expected point is built from it.
        Vec3 dir = math::Normalized(c.dir);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0.0f, 1e-4f) << c.label;
        EXPECT_NEAR(glm::dot(hit.normal, -dir), 1.0f, 1e-4f) << "faces the ray: " << c.label;
    }
}

TEST_F(RaycastTest, HitsSpheresAndCapsulesOnTheirSurface) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 0, 5});
    ball->AddComponent<SphereCollider>()->Radius = 1.0f;
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 0, -5});
    body->transform()->SetLocalEulerAngles({0, 0, 90});  // capsule lying along x
    auto* cap = body->AddComponent<CapsuleCollider>();
    cap->Radius = 0.5f;
    cap->Height = 3.0f;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::EVERYTHING, hit));
    EXPECT_EQ(hit.collider->name(), "ball");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // Down onto the capsule's body, then onto its rounded end.
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, -5}, {0, -1, 0}, 100, LayerMask::EVERYTHING, hit));
    EXPECT_EQ(hit.collider->name(), "body");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // This ray lands 0.3 beyond the cap centre, so the surface height is sqrt(0.25 - 0.09) = 0.4
    // and the normal's x is 0.3 / 0.5 = 0.6.
    ASSERT_TRUE(Physics::Raycast({1.0f + 0.3f, 3, -5}, {0, -1, 0}, 100, LayerMask::EVERYTHING, hit));
    EXPECT_NEAR(hit.point.y, 0.4f, 1e-3f) << "cap centre at x = 1, radius 0.5";
    EXPECT_GT(hit.normal.x, 0.5f);
}

// The sphere spans x from -0.3 to 4.3, so it reaches the near shelf and the wall, whose face is at
// 3.75, but not the far shelf at 5.75. Counting triggers adds the area.
TEST_F(RaycastTest, OverlapSphereFillsTheCallersBuffer) {
    std::array<Collider*, 8> buffer{};
    int n = Physics::OverlapSphere({2, 0, 0}, 2.3f, buffer, LayerMask::EVERYTHING, false);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0]->name(), "shelfNear");
    EXPECT_EQ(buffer[1]->name(), "wall");
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 2.3f, buffer, LayerMask::EVERYTHING, true), 3);
    // With room for one of three matches the result is 1: the return value is the number written,
    // not the number found.
    EXPECT_EQ(
        Physics::OverlapSphere({2, 0, 0}, 2.3f, std::span(buffer).first(1), LayerMask::EVERYTHING, true), 1)
        << "never writes past the buffer";
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 2.3f, buffer, LayerMask::GetMask({"Walls"}), true), 1);
}

TEST_F(PhysicsTest, LayerNamesAreLookedUpBothWays) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_TRUE(Layers::Define(12, "Player"));
    EXPECT_EQ(Layers::NameToLayer("Player"), 12);
    EXPECT_EQ(Layers::LayerToName(12), "Player");
    // A second layer may not take a name already in use, and 32 is refused because a mask has bits
    // for layers 0 to 31 only.
    EXPECT_FALSE(Layers::Define(13, "Player")) << "one name, one layer";
    EXPECT_FALSE(Layers::Define(32, "Beyond"));
    EXPECT_EQ(LayerMask::GetMask({"Default", "Player"}), 1 | (1 << 12));
    // An unknown name adds no bit to the mask and is logged as an error, so a misspelt layer shows
    // up in the log instead of quietly matching nothing.
    EXPECT_EQ(LayerMask::GetMask({"Missing"}), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Missing"));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::DEFAULT_RAYCAST_LAYERS, Layers::IGNORE_RAYCAST));
}

TEST_F(PhysicsTest, BodiesIntegrateForcesAtTheFixedStepAndKinematicOnesIgnoreThem) {
    GameObject* crate = GameObject::Create("crate");
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->Mass = 2.0f;
    GameObject* held = GameObject::Create("held");
    auto* kin = held->AddComponent<Rigidbody>();
    kin->IsKinematic = true;
    Frames(1);
    Vec3 start = crate->transform()->Position();
    EXPECT_EQ(start, Vec3(0.0f)) << "gravity is off by default";

    rb->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 m/s on 2 kg
    kin->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Seconds(1.0f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    // The tolerance leaves room for one fixed step more or less: at 2 m/s a 0.02 s step covers
    // 0.04 m.
    EXPECT_NEAR(crate->transform()->Position().x, 2.0f, 0.05f);
    EXPECT_EQ(held->transform()->Position(), Vec3(0.0f));

    rb->UseGravity = true;
    // Clears the speed left from the impulse so the fall starts from rest. Half a second should
    // give about -4.9 m/s, and the tolerance of 0.25 covers one step of gravity, roughly 0.2.
    rb->SetVelocity(Vec3(0.0f));
    Seconds(0.5f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.25f);
}

TEST_F(PhysicsTest, CollidersAreMadeByNameWithTheirAuthoredFields) {
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody"})
        EXPECT_TRUE(ComponentFactory::Has(type)) << type;
    auto made = ComponentFactory::Make("CapsuleCollider");
    ASSERT_NE(dynamic_cast<CapsuleCollider*>(made.get()), nullptr);
    EXPECT_STREQ(made->TypeName(), "CapsuleCollider");
    // Starts at a value other than the expected one, so the check on Z proves that parsing wrote
    // the result.
    CapsuleDirection d = CapsuleDirection::Y;
    EXPECT_TRUE(EnumParse("2", d)) << "numeric axis indices read too";
    EXPECT_EQ(d, CapsuleDirection::Z);
}

}  // namespace
}  // namespace tt::test
