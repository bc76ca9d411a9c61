// The character hub and walking: arrival callbacks, steering by direction,
// effective values (enemy boosts, booster, upgrades), skins and brains,
// driven through the real loop where timing matters.
#include <cmath>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "characters/basic_brain_controler.h"
#include "characters/character_data.h"
#include "characters/passive_brain.h"
#include "economy/upgrade_manager.h"
#include "engine/blueprint.h"
#include "engine/instantiate.h"
#include "engine/json.h"
#include "engine/nav_surface.h"
#include "engine/nav_system.h"
#include "engine/resources.h"
#include "frenzy/character_booster.h"

namespace tt::test {
namespace {

// Sets only speed and stopping distance; the other fields keep their CharacterData defaults. The
// tests keep the result in a named local declared before the character made from it, so the data
// outlives that character.
CharacterData Walker(float speed = 4.0f, float stopping = 0.2f) {
    CharacterData d;
    d.MoveSpeed = speed;
    d.StoppingDistance = stopping;
    return d;
}

// What happens after the first Move(destination, callback).
enum class Then { Nothing, WalkThenStop, ArriveThenMoveWithoutCallback, MoveWithoutCallbackShort, StopTwice };

// One row of the arrival table. firesAtOnce is checked right after the first Move, before any
// frame runs; firesAtEnd is the total count after the follow-up, not an increment. A row that
// fires at once therefore ends with 1 and not 2.
struct ArrivalCase {
    const char* name;
    float speed;
    Vec3 destination;
    bool firesAtOnce;
    Then then;
    int firesAtEnd;
};

// Each row builds its own character, gives one order with a counting callback, checks the state at
// once, then runs the follow-up chosen by Then and checks the total. The rule is that a pending
// callback is used up by the stop that fires it, and merely giving a new order does not drop it.
TEST_F(CharacterTest, ArrivalCallbacksFireExactlyOnceWhenTheCharacterStops) {
    const ArrivalCase cases[] = {
        {"speed zero stops at once", 0.0f, {5, 0, 0}, true, Then::Nothing, 1},
        {"already within stopping distance", 4.0f, {0.1f, 0, 0.05f}, true, Then::Nothing, 1},
        {"far away waits", 4.0f, {5, 0, 0}, false, Then::Nothing, 0},
        {"stop while walking fires short of the goal", 4.0f, {5, 0, 0}, false, Then::WalkThenStop, 1},
        {"reached, a new order without callback fires it",
         4.0f,
         {5, 0, 0},
         false,
         Then::ArriveThenMoveWithoutCallback,
         1},
        {"not reached, a new order without callback keeps it",
         4.0f,
         {5, 0, 0},
         false,
         Then::MoveWithoutCallbackShort,
         0},
        {"a second stop fires nothing more", 4.0f, {5, 0, 0}, false, Then::StopTwice, 1},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterData data = Walker(c.speed);
        Parts p = Make(data);
        int fired = 0;
        p.cc->Move(c.destination, [&fired] { ++fired; });
        EXPECT_EQ(fired, c.firesAtOnce ? 1 : 0);
        // A callback that fired at once means no walk began, so the walking flag and both animator
        // flags have to agree with it: Walk and Idle are opposites here.
        EXPECT_EQ(p.cc->IsCharacterWalking(), !c.firesAtOnce);
        EXPECT_EQ(p.animator->GetBool("Walk"), !c.firesAtOnce);
        EXPECT_EQ(p.animator->GetBool("Idle"), c.firesAtOnce);
        switch (c.then) {
            case Then::Nothing:
                Frames(3);
                break;
            case Then::WalkThenStop:
                // At 4 m/s, ten frames must leave it between 0.1 and 4.0 on x. That keeps it well
                // outside the 0.2 stopping distance of the goal at 5, so only the Stop below can
                // be what fires the callback.
                Frames(10);
                ASSERT_GT(p.go->transform()->Position().x, 0.1f) << "it walked";
                ASSERT_LT(p.go->transform()->Position().x, 4.0f) << "and is still short";
                p.cc->Stop();
                EXPECT_FALSE(p.cc->IsCharacterWalking());
                EXPECT_TRUE(p.animator->GetBool("Idle"));
                break;
            case Then::ArriveThenMoveWithoutCallback:
                // No frame runs between the teleport and the next order, so the loop gets no
                // chance to notice the arrival. The second Move itself has to see that the old
                // goal is reached and fire the old callback before it starts the new walk.
                p.follower->Teleport(c.destination);
                p.cc->Move({0, 0, 5});
                EXPECT_TRUE(p.cc->IsCharacterWalking()) << "the new order still runs";
                break;
            case Then::MoveWithoutCallbackShort:
                // The first goal is still about 5 m away, so the old callback must not fire: the
                // character never arrived and never stopped.
                p.cc->Move({0, 0, 5});
                break;
            case Then::StopTwice:
                // The first Stop fires the callback and uses it up; the second finds nothing
                // pending, so the count stays at 1.
                p.cc->Stop();
                p.cc->Stop();
                break;
        }
        EXPECT_EQ(fired, c.firesAtEnd);
        // Some rows end with the callback still pending, and it holds a reference to the local
        // counter. The frame after Destroy runs while that counter and the data are still in
        // scope, and the next row starts without this character.
        Object::Destroy(p.go);
        Frames(1);
    }
}

// Guards against re-entry: the first callback runs inside Stop and calls Move again. Stop has to
// let go of the old callback before running it, because clearing it afterwards would wipe out the
// one just set by the inner Move.
TEST_F(CharacterTest, ACallbackMayGiveTheNextOrderWithItsOwnCallback) {
    CharacterData data = Walker();
    Parts p = Make(data);
    std::vector<int> order;
    p.cc->Move({5, 0, 0}, [&] {
        order.push_back(1);
        p.cc->Move({-5, 0, 0}, [&] { order.push_back(2); });
    });
    p.cc->Stop();
    // Only 1 is recorded: the same Stop must not go on to fire the callback that was added while
    // it ran. The second Stop below fires that one.
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_TRUE(p.walk->HasPendingCallback()) << "the callback set inside the first one survives";
    // The inner Move has started a new walk, and the rest of the outer Stop must not reset that to
    // idle.
    EXPECT_TRUE(p.cc->IsCharacterWalking());
    p.cc->Stop();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CharacterTest, MoveWalksThroughTheLoopAtTheEffectiveSpeed) {
    CharacterData data = Walker(3.0f, 0.2f);
    Parts p = Make(data);
    p.cc->Move({4, 0, 0});
    // Checked before any frame runs, so it is Move itself that hands speed and stopping distance
    // to the follower.
    EXPECT_FLOAT_EQ(p.follower->maxSpeed(), 3.0f) << "each order re-reads the speed";
    EXPECT_FLOAT_EQ(p.follower->endReachedDistance(), 0.2f);
    Seconds(0.5f);
    // 3 m/s for 0.5 s is 1.5 m. The further 2 s would allow 6 m more, ample for the 2.5 m left to
    // the goal at 4.
    EXPECT_NEAR(p.go->transform()->Position().x, 1.5f, 0.2f);
    Seconds(2.0f);
    EXPECT_TRUE(p.walk->CheckDestinationReached());
}

// The stick's x and y map to world x and z. unitStep is the direction scaled to length one, so the
// length of the input must not change the speed.
struct SteerCase {
    Vec2 direction;
    Vec3 unitStep;
};

// Inputs as long as 3 and as short as 0.01 must give the same step length. The diagonal (0.2, 0.2)
// becomes (0.707, 0, 0.707), not a step of one on both axes.
TEST_F(CharacterTest, MoveWithDirectionStepsAtSpeedAndFacesTheWay) {
    const float s = std::sqrt(0.5f);
    const SteerCase cases[] = {
        {{1, 0}, {1, 0, 0}},       {{0, 1}, {0, 0, 1}},       {{-3, 0}, {-1, 0, 0}},
        {{0.2f, 0.2f}, {s, 0, s}}, {{0, -0.01f}, {0, 0, -1}},
    };
    for (const SteerCase& c : cases) {
        CharacterData data = Walker(5.0f);
        Parts p = Make(data, Vec3(1, 0.5f, 2));
        // No Move comes first here to pass the speed on, so the test sets it by hand before
        // steering.
        p.cc->SetSpeed(p.cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
        p.cc->MoveWithDirection(c.direction);
        // One call moves the transform by one fixed step's worth, at once and without a frame in
        // between. The start height of 0.5 shows that y is carried through unchanged.
        const Vec3 expected = Vec3(1, 0.5f, 2) + c.unitStep * (5.0f * Time::FixedDeltaTime());
        const Vec3 at = p.go->transform()->Position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << "height is left alone";
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
        const Vec3 forward = p.go->transform()->Forward();
        EXPECT_NEAR(forward.x, c.unitStep.x, 1e-4f);
        EXPECT_NEAR(forward.z, c.unitStep.z, 1e-4f);
        EXPECT_TRUE(p.cc->IsCharacterWalking());
        EXPECT_TRUE(p.animator->GetBool("Walk"));
        Object::Destroy(p.go);
        Frames(1);
    }
}

// Steering takes over from a walk order in two stages: a non-zero direction drops the follower's
// target but keeps the callback waiting, and a zero direction counts as a stop, which fires it.
TEST_F(CharacterTest, SteeringAtRestStopsIdlesAndFiresThePendingCallback) {
    CharacterData data = Walker();
    Parts p = Make(data);
    int fired = 0;
    p.cc->Move({5, 0, 0}, [&] { ++fired; });
    p.cc->MoveWithDirection({1, 0});
    EXPECT_FALSE(p.follower->hasDestination()) << "steering drops the old walk target";
    EXPECT_EQ(fired, 0);
    p.cc->MoveWithDirection({0, 0});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(p.cc->IsCharacterWalking());
    EXPECT_TRUE(p.animator->GetBool("Idle"));
    EXPECT_FALSE(p.animator->GetBool("Walk"));
}

TEST_F(CharacterTest, SteeringStaysOnTheWalkableFloor) {
    // The surface is 4 m wide and centred on the origin, so its edge lies at x = 2, half a metre
    // from the start at 1.5.
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<NavSurface>()->Size = {4, 0, 4};
    CharacterData data = Walker(5.0f);
    Parts p = Make(data, Vec3(1.5f, 0, 0));
    p.cc->SetSpeed(5.0f);
    for (int i = 0; i < 50; ++i) p.cc->MoveWithDirection({1, 0});
    const Vec3 at = p.go->transform()->Position();
    // The two bounds belong together: it must not pass the edge, yet it must have moved towards
    // it, so refusing every step would fail as well.
    EXPECT_LE(at.x, 2.0f) << "5 m of steering ends at the floor's edge";
    EXPECT_GT(at.x, 1.5f);
    EXPECT_TRUE(world.Nav().IsWalkable(at));
}

struct EnemyCase {
    int teamId;
    float speed;  // authored 4, config (x2, +1) for speed
    float stopping;
};

// Team 0 is exempt and every other tested id is boosted, including -1. Blocks aimed at non-float
// values must have no effect: a boosted TeamID 3 would read 9.
TEST_F(CharacterTest, EnemyBoostsApplyToOtherTeamsFloatValuesOnly) {
    auto& boosts = ConfigurationService::Mutable().EnemyBoosts;
    // Two blocks for the same value pin down the order. Applied the other way round they would
    // give (4 x 1 + 0.5) x 2 + 1 = 10 instead of 9.5.
    boosts = {TypedBoostBlock(2.0f, 1.0f, CharacterDataType::MoveSpeed),
              TypedBoostBlock(1.0f, 0.5f, CharacterDataType::MoveSpeed),
              TypedBoostBlock(3.0f, 0.0f, CharacterDataType::TeamID),
              TypedBoostBlock(3.0f, 0.0f, CharacterDataType::CarryPointsCapacities)};
    // One after another in list order: (4 x 2 + 1) x 1 + 0.5.
    const EnemyCase cases[] = {{0, 4.0f, 0.2f}, {3, 9.5f, 0.2f}, {-1, 9.5f, 0.2f}};
    for (const EnemyCase& c : cases) {
        SCOPED_TRACE(c.teamId);
        CharacterData data = Walker(4.0f, 0.2f);
        data.TeamID = c.teamId;
        Parts p = Make(data);
        EXPECT_FLOAT_EQ(p.cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed), c.speed);
        // Stays 0.2 for every team because no block in the list names StoppingDistance.
        EXPECT_FLOAT_EQ(p.cc->GetCharacterValue<float>(CharacterDataType::StoppingDistance), c.stopping);
        EXPECT_EQ(p.cc->GetCharacterValue<int>(CharacterDataType::TeamID), c.teamId);
        EXPECT_EQ(p.cc->GetCharacterValue<CarryPointsCapacities>(CharacterDataType::CarryPointsCapacities)
                      .BackCapacity,
                  data.Capacities.BackCapacity);
        // ModelPath is not served through this accessor: the raw variant comes back holding
        // monostate, so callers have to check for that before reading a type from it.
        EXPECT_TRUE(
            std::holds_alternative<std::monostate>(p.cc->GetCharacterValueRaw(CharacterDataType::ModelPath)));
        Object::Destroy(p.go);
        Frames(1);
    }
}

TEST_F(CharacterTest, TheBoosterAppliesAfterEnemyBoostsAndIsClearedOnDisable) {
    ConfigurationService::Mutable().EnemyBoosts = {TypedBoostBlock(2.0f, 0.0f, CharacterDataType::MoveSpeed)};
    CharacterData data = Walker(4.0f);
    data.TeamID = 2;
    CharacterBooster* booster = nullptr;
    // The hook runs inside Make, so booster is already set when Make returns.
    Parts p = Make(data, [&](GameObject* go) { booster = go->AddComponent<CharacterBooster>(); });
    booster->Boost(CharacterDataType::MoveSpeed, BoostBlock(1.5f, 1.0f));
    // The enemy boost comes first, 4 x 2 = 8, then the booster, 8 x 1.5 + 1 = 13. The reverse
    // order would give (4 x 1.5 + 1) x 2 = 14.
    EXPECT_FLOAT_EQ(p.cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed), 1.0f + 1.5f * 8.0f);
    p.go->SetActive(false);
    EXPECT_TRUE(booster->BoostDictionary.empty());
    p.go->SetActive(true);
    // Back to 8 and not 13: switching the object off dropped the booster's entry for good, while
    // the enemy boost is configuration and still applies.
    EXPECT_FLOAT_EQ(p.cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed), 8.0f);
}

class UpgradableCharacterTest : public CharacterTest {
protected:
    // Replaces the items of the collection loaded by path with two known ones, which the tests buy
    // by Id. Their Pool has to match the Pool of the character data for the upgrades to reach this
    // character.
    UpgradableCharacterTest() {
        UpgradeCollection* c = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH);
        UpgradeItem speed;
        speed.Id = 1;
        // -1 is the level before the first purchase. One upgrade applies the effect once and two
        // apply it twice, as the 1.1 x 1.1 = 1.21 below shows.
        speed.Level = -1;
        speed.Pool = PoolType::ShoppingStaff;
        speed.DataType = CharacterDataType::MoveSpeed;
        speed.Multiplier = 1.1f;
        speed.Prices = {{5, 10}, {5, 10}, {5, 10}};
        // Starts as a copy so that level, pool and prices agree; the multiplier must then go back
        // to 1, or the 1.1 for speed would scale the capacities too.
        UpgradeItem capacity = speed;
        capacity.Id = 2;
        capacity.DataType = CharacterDataType::CarryPointsCapacities;
        capacity.Multiplier = 1.0f;
        capacity.Addition = 1.5f;
        c->Items = {speed, capacity};
        data.Pool = PoolType::ShoppingStaff;
        data.Capacities = {4, 3, 2};
        data.MoveSpeed = 3.0f;
    }
    CharacterData data;
};

TEST_F(UpgradableCharacterTest, CapacitiesAreAFreshUpgradedCopy) {
    Parts p = Make<UpgradableCharacterController>(data);
    // Bought after the character was made: the value is worked out when it is asked for, not fixed
    // at creation.
    UpgradeManager::Instance()->Upgrade(2, 0);
    auto caps = p.cc->GetCharacterValue<CarryPointsCapacities>(CharacterDataType::CarryPointsCapacities);
    // 4 + 1.5 = 5.5 truncated to 5, and so on.
    EXPECT_EQ(caps.BackCapacity, 5);
    EXPECT_EQ(caps.ElbowsCapacity, 4);
    EXPECT_EQ(caps.HandsCapacity, 3);
    // Writes to the returned struct only. Both the authored 4 and a second read, still 5, must be
    // untouched by the 99.
    caps.BackCapacity = 99;
    EXPECT_EQ(data.Capacities.BackCapacity, 4) << "the asset is never changed";
    EXPECT_EQ(
        p.cc->GetCharacterValue<CarryPointsCapacities>(CharacterDataType::CarryPointsCapacities).BackCapacity,
        5);
}

TEST_F(UpgradableCharacterTest, FloatsAreUpgradedAndIgnoreBoostersAndEnemyBoosts) {
    ConfigurationService::Mutable().EnemyBoosts = {TypedBoostBlock(2.0f, 0.0f, CharacterDataType::MoveSpeed)};
    // A team other than 0, so that the enemy boost above would apply to a basic character;
    // otherwise ignoring it would prove nothing.
    data.TeamID = 4;
    CharacterBooster* booster = nullptr;
    Parts p = Make<UpgradableCharacterController>(
        data, [&](GameObject* go) { booster = go->AddComponent<CharacterBooster>(); });
    booster->Boost(CharacterDataType::MoveSpeed, BoostBlock(10.0f, 10.0f));
    UpgradeManager::Instance()->Upgrade(1, 0);
    UpgradeManager::Instance()->Upgrade(1, 0);
    // 3 x 1.1 x 1.1 = 3.63. With the enemy boost it would be 7.26, and the booster alone would
    // turn 3.63 into 46.3.
    EXPECT_NEAR(p.cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed), 3.0f * 1.21f, 1e-5f);
    p.cc->Move({5, 0, 0});
    EXPECT_NEAR(p.follower->maxSpeed(), 3.63f, 1e-5f) << "the next order walks at the upgraded speed";
}

TEST_F(CharacterTest, TheShownSkinIsTheModelAndLookingTurnsItOnTheFloorPlane) {
    CharacterData data = Walker();
    Parts p = Make(data);
    ASSERT_EQ(p.cc->CharacterModelTr(), p.skin->transform());
    // The target is 10 m up, but its height is ignored: only the offset along z counts, so the
    // model faces +z without tilting.
    p.cc->LookTargetObject({0, 10, 5});
    const Vec3 f = p.skin->transform()->Forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.z, 1.0f, 1e-5f);
    // Knocked off centre, the model snaps back at the next order.
    p.skin->transform()->SetLocalPosition({0.3f, 0, 0});
    p.cc->Move({3, 0, 0});
    Frames(2);
    // Local position near zero and local rotation near identity mean the model again sits and
    // faces as its parent does.
    EXPECT_NEAR(glm::length(p.skin->transform()->LocalPosition()), 0.0f, 1e-5f);
    EXPECT_LT(math::Angle(p.skin->transform()->LocalRotation(), math::Identity()), 0.5f);
    // A hidden skin is no model.
    p.skin->SetActive(false);
    // The model is taken from the skin being shown, so callers have to expect null while it is
    // hidden.
    EXPECT_EQ(p.cc->CharacterModelTr(), nullptr);
}

TEST_F(CharacterTest, TheWanderingBrainRunsInFixedStepsWithinItsRange) {
    CharacterData data = Walker(6.0f, 0.05f);
    BasicBrainControler* brain = nullptr;
    Parts p = Make(data, [&](GameObject* go) { brain = go->AddComponent<BasicBrainControler>(); });
    EXPECT_FLOAT_EQ(p.follower->maxSpeed(), 6.0f) << "initialised with the character's speed";
    // Gives the brain its first steps; until then it has not chosen a point to walk to.
    Frames(2);
    ASSERT_TRUE(brain->isWalking());
    const Vec3 first = brain->destination();
    EXPECT_LE(std::abs(first.x), 5.0f);
    EXPECT_LE(std::abs(first.z), 5.0f);
    EXPECT_EQ(first.y, 0.0f);
    // Points lie within 5 m of the origin on each axis, so the longest leg is about 14.1 m, or 2.4
    // s at 6 m/s. Six seconds leave time to arrive and choose again.
    Seconds(6.0f);
    EXPECT_NE(brain->destination(), first) << "it arrived and picked another point";
    // An inactive controller runs no brain.
    static_cast<BasicCharacterController*>(p.cc)->SetIsActive(false);
    // Read after the controller is switched off. The same six seconds that brought a new point
    // before must now leave this one in place.
    const Vec3 held = brain->destination();
    Seconds(6.0f);
    EXPECT_EQ(brain->destination(), held);
}

TEST_F(CharacterTest, APassiveBrainLeavesTheCharacterStanding) {
    CharacterData data = Walker();
    Parts p = Make(
        data, [](GameObject* go) { go->AddComponent<PassiveBrain>(); }, Vec3(1, 0, 1));
    Seconds(1.0f);
    EXPECT_EQ(p.go->transform()->Position(), Vec3(1, 0, 1));
    // The unchanged position alone could also mean a blocked walk; having no destination shows
    // that no order was given at all.
    EXPECT_FALSE(p.follower->hasDestination());
}

TEST_F(CharacterTest, ShippedCharacterDataLoadsByPath) {
    const char* paths[] = {"Characters/SalesWomanData", "Characters/CustomerNormalData",
                           "Characters/ShoppingStaffData", "Characters/CashierStaffData"};
    for (const char* path : paths) {
        const CharacterData* d = Resources::Load<CharacterData>(path);
        ASSERT_NE(d, nullptr) << path;
        EXPECT_GT(d->MoveSpeed, 0.0f) << path;
        EXPECT_GT(d->TransportTime, 0.0f) << path;
    }
    const CharacterData* player = Resources::Load<CharacterData>("Characters/SalesWomanData");
    EXPECT_EQ(player->Type, CharacterType::Saler);
    // Team 0 is the side that enemy boosts skip, so the shipped player data must carry it.
    EXPECT_EQ(player->TeamID, 0);
}

// Builds the character from JSON instead of the fixture, so component creation, the data reference
// by path and the wiring between components are covered together.
TEST_F(CharacterTest, ABlueprintCharacterWalksEndToEnd) {
    const char* text = R"({
      "name": "SalesWoman",
      "components": [
        { "type": "PathFollower" },
        { "type": "WalkMoveController", "CanIdle": true },
        { "type": "BasicSkinController" },
        { "type": "BasicBrainControler", "MovementRange": 2 },
        { "type": "BasicCharacterController", "CharacterData": "Characters/SalesWomanData" }
      ],
      "children": [
        { "name": "Model", "components": [ { "type": "Animator" }, { "type": "BasicAnimationController" } ] }
      ]
    })";
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJson(text, doc, error)) << error;
    Blueprint bp("Test/SalesWoman", std::move(doc));
    GameObject* go = Instantiate(bp);
    ASSERT_NE(go, nullptr);
    auto* cc = go->GetComponent<BasicCharacterController>();
    ASSERT_NE(cc, nullptr);
    // 5 is the speed authored in the shipped asset, which shows that the path in the JSON was
    // resolved to real data.
    EXPECT_FLOAT_EQ(cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed), 5.0f);
    const CharacterData* authored = Resources::Load<CharacterData>("Characters/SalesWomanData");
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(
        cc->GetCharacterValue<CarryPointsCapacities>(CharacterDataType::CarryPointsCapacities).BackCapacity,
        authored->Capacities.BackCapacity);
    // The JSON names no model for the skin controller, so the child object has to be found from
    // the hierarchy.
    EXPECT_EQ(cc->CharacterModelTr(), go->transform()->Find("Model"));
    // No Move is given here: the wandering brain has to start the walk by itself within these
    // frames, and the animator on the child has to follow.
    Frames(3);
    EXPECT_TRUE(cc->IsCharacterWalking());
    EXPECT_TRUE(go->transform()->Find("Model")->GetComponent<Animator>()->GetBool("Walk"));
}

}  // namespace
}  // namespace tt::test
