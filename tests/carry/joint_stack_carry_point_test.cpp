/*
 * Checks a carried pile in which each item's node hangs from the one below it and the lowest hangs
 * from a start joint. Items enter through the carry controller, which passes them to the stack;
 * the stack chains their nodes, the physics step moves them, and a removal closes the gap. The
 * first fixture builds a bare stack by hand to test chaining, motion, logging and the supply
 * count. The second boots the real floor from a save and checks that the player's records, nodes
 * and supply currency agree under key presses. In both, the setup must be complete before
 * activation or boot.
 */
#include "carry/joint_stack_carry_point.h"

#include <functional>

#include "carry/joint_stack_node.h"
#include "carry_fixture.h"
#include "support/stack_item.h"

namespace tt::test {
namespace {

class JointStackTest : public CarryTest {
protected:
    // The stack's object stays inactive while its component is added and tuned, so that activation
    // finds the finished settings. The controller is initialized last, once the stack is in place
    // under the body.
    void SetUp() override {
        character->Capacities.HandsCapacity = 6;
        GameObject* anchor = GameObject::Create("StartJoint", body->transform());
        anchor->transform()->SetLocalPosition({0, 1, 0});
        GameObject* go = GameObject::Create("Stack", body->transform());
        go->SetActive(false);
        stack = go->AddComponent<JointStackCarryPoint>();
        stack->SetCarryPointType(CarryPointType::Hands);
        stack->startJointPoint = anchor->transform();
        stack->axis = Axis::Up;
        stack->waveForce = 0.0f;
        stack->gravity = 0.25f;
        go->SetActive(true);
        controller->Initialize();
    }
    // A stackable item: the node on the root, the model and the point the next node hangs from.
    CollectableObject StackItem(int id) {
        return CollectableObject(id, GMat{}, MakeStackItemObject("Ticket"));
    }
    // Works only while the item still has its game object; a removed item loses it by the next
    // frame.
    JointStackNode* NodeOf(const CollectableObject& item) {
        return item.ActiveGameObject->GetComponent<JointStackNode>();
    }
    JointStackCarryPoint* stack = nullptr;
};

TEST_F(JointStackTest, NodesChainFromTheStartJointAndCopyTheTuning) {
    CollectableObject first = StackItem(SUPPLY);
    CollectableObject second = StackItem(SUPPLY);
    ASSERT_TRUE(controller->CarryObject(first, 0.0f));
    ASSERT_TRUE(controller->CarryObject(second, 0.0f));
    ASSERT_EQ(stack->StackCount(), 2);

    const JointStackNodeVariables& a = NodeOf(first)->variables();
    EXPECT_EQ(a.JointPoint.Get(), stack->startJointPoint.Get());
    EXPECT_EQ(a.Axis, Axis::Up);
    EXPECT_FLOAT_EQ(a.JointDistance, 0.1f);
    // The stack's gravity is set as a positive pull and the node holds it negated: 0.25 becomes
    // -0.25.
    EXPECT_FLOAT_EQ(a.Gravity, -0.25f);
    const JointStackNodeVariables& b = NodeOf(second)->variables();
    EXPECT_EQ(b.JointPoint.Get(), NodeOf(first)->innerJointPoint());
    EXPECT_FLOAT_EQ(b.Gravity, a.Gravity);
    EXPECT_FLOAT_EQ(b.LerpRatio, a.LerpRatio);
    // Nodes ride on the body root, not on the carry point.
    EXPECT_EQ(first.ActiveGameObject->transform()->parent(), root->transform());
}

TEST_F(JointStackTest, NodesFollowTheirAnchorOnThePhysicsTick) {
    // Zeroed before the item is carried, so the node starts without any pull and only the anchor
    // moves it.
    stack->gravity = 0.0f;
    CollectableObject item = StackItem(SUPPLY);
    ASSERT_TRUE(controller->CarryObject(item, 0.0f));
    Transform* anchor = stack->startJointPoint.Get();
    Transform* node = item.ActiveGameObject->transform();

    // Worked out afresh at each call, because the anchor is moved halfway through the test.
    auto restPoint = [&] { return anchor->Position() + Vec3(0, 0.1f, 0); };
    Frames(30);
    // The node settles 0.1 away from the rest point, not on it, and must return to that same
    // distance after the swing.
    EXPECT_NEAR(glm::distance(node->Position(), restPoint()), 0.1f, 1e-3f);

    // The anchor swings away: the node is dragged along within reach of its rest point.
    anchor->SetLocalPosition({2, 1, 0});
    const Vec3 before = node->Position();
    Frames(2);  // at least one fixed step
    // The anchor jumped 2 units along x, so more than half of that must be covered within two
    // frames.
    EXPECT_GT(node->Position().x, before.x + 1.0f);
    Frames(30);
    EXPECT_NEAR(glm::distance(node->Position(), restPoint()), 0.1f, 1e-3f);
}

TEST_F(JointStackTest, VelocityIsCappedBeforeGravity) {
    CollectableObject item = StackItem(SUPPLY);
    ASSERT_TRUE(controller->CarryObject(item, 0.0f));
    JointStackNode* node = NodeOf(item);
    JointStackNodeVariables v = node->variables();
    // With elasticity, drag and wave at zero, only the cap and gravity are left to change the
    // velocity.
    v.Elasticity = 0.0f;
    v.Drag = 0.0f;
    v.WaveForce = 0.0f;
    v.Gravity = -0.5f;
    node->SetThisJointVariables(v);
    node->SetVelocity({10, 0, 0});
    node->FixedUpdate();
    EXPECT_NEAR(node->velocity().x, 0.1f, 1e-5f);
    // Shows the order: x falls from 10 to 0.1 while y keeps the full -0.5. Were the cap applied
    // after gravity, the whole vector would shrink to length 0.1 and y would be about -0.005.
    EXPECT_NEAR(node->velocity().y, -0.5f, 1e-5f);
}

// Both calls are misuse that must leave a log line and nothing else; the count stays at 0 instead
// of going negative.
TEST_F(JointStackTest, UnchainingAnEmptyStackOnlyLogs) {
    stack->RemoveFromQueue();
    EXPECT_TRUE(Log::Contains("jointStackNodesStack must be at least 1"));
    EXPECT_EQ(stack->StackCount(), 0);
    stack->AddToQueue(nullptr, true);
    EXPECT_TRUE(Log::Contains("jointStackNode is null"));
}

// Counts whole lines equal to the text, over the log so far. The totals therefore add up within a
// test: a second report shows as 2, not as 1 again.
int LinesSaying(std::string_view text) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.text == text) ++n;
    return n;
}

// A pile emptied and started again, over and over, is ordinary play: it is
// said once per life of the body, not at every fresh start.
TEST_F(JointStackTest, AFreshPileIsReportedOncePerLifeOfTheBody) {
    const char* line = "jointStackNodesStack count is zero";
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(controller->CarryObject(StackItem(SUPPLY), 0.0f));
        ASSERT_EQ(controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true).size(), 1u);
        // A second fresh start in the same round, this time with a bare node that has no item.
        // Five rounds make ten starts from empty and still one line.
        stack->AddToQueue();
        stack->RemoveFromQueue();
    }
    EXPECT_EQ(LinesSaying(line), 1);
    EXPECT_EQ(stack->StackCount(), 0);

    // Switching the body off and on allows the report again, so the next pile started from empty
    // brings the total to 2.
    stack->gameObject()->SetActive(false);
    stack->gameObject()->SetActive(true);
    ASSERT_TRUE(controller->CarryObject(StackItem(SUPPLY), 0.0f));
    EXPECT_EQ(LinesSaying(line), 2) << "a body back in play starts a new story";
}

// A fault repeated is one line; once the operation works again, the next one is news.
TEST_F(JointStackTest, PileFaultsAreReportedOnceUntilTheOperationWorksAgain) {
    // Each row pairs a fault with a correct use of the same operation. Both correct uses leave the
    // pile empty again, so removing from it is still a fault the second time round.
    struct Case {
        const char* line;
        std::function<void()> fault, works;
    } cases[] = {
        {"jointStackNodesStack must be at least 1", [&] { stack->RemoveFromQueue(); },
         [&] {
             stack->AddToQueue();
             stack->RemoveFromQueue();
         }},
        {"jointStackNode is null", [&] { stack->AddToQueue(nullptr, true); },
         [&] {
             stack->AddToQueue();
             stack->RemoveFromQueue();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (int i = 0; i < 5; ++i) c.fault();
        EXPECT_EQ(LinesSaying(c.line), 1);
        c.works();
        for (int i = 0; i < 5; ++i) c.fault();
        // Ten faults in all but two lines: one for the five before the operation worked, one for
        // the five after.
        EXPECT_EQ(LinesSaying(c.line), 2);
    }
}

TEST_F(JointStackTest, RemovingAnItemTakesItsOwnNodeAndRechainsTheRest) {
    CollectableObject a = StackItem(SUPPLY);
    CollectableObject b = StackItem(GLOVE);
    CollectableObject c = StackItem(SUPPLY);
    for (auto* item : {&a, &b, &c}) ASSERT_TRUE(controller->CarryObject(*item, 0.0f));
    // Three items are carried but only two are supplies; the glove does not count.
    EXPECT_EQ(Supply(), 2);

    // The glove sits in the middle: its own node leaves, the top one hangs from the bottom one.
    ASSERT_EQ(controller->DropObject(CollectableObjectType::Products, GLOVE, 1, true).size(), 1u);
    ASSERT_EQ(stack->StackCount(), 2);
    EXPECT_EQ(stack->NodeAt(0), NodeOf(a));
    EXPECT_EQ(stack->NodeAt(1), NodeOf(c));
    // The joint point must be rewritten when a middle node leaves, or the top one would go on
    // hanging from the glove's node.
    EXPECT_EQ(NodeOf(c)->variables().JointPoint.Get(), NodeOf(a)->innerJointPoint());
    EXPECT_EQ(stack->ShownCount(), 2);
    EXPECT_EQ(Supply(), 2);

    // The bottom leaves: the remaining node hangs from the start joint again.
    ASSERT_TRUE(stack->RemoveCarriedObject(a));
    EXPECT_EQ(NodeOf(c)->variables().JointPoint.Get(), stack->startJointPoint.Get());
    EXPECT_EQ(Supply(), 1);
    // A frame must pass before the objects are checked: those of the two removed items are then
    // gone, while the carried one keeps its own.
    Frames(1);
    EXPECT_FALSE(a.ActiveGameObject);
    EXPECT_FALSE(b.ActiveGameObject);
    EXPECT_TRUE(c.ActiveGameObject);
}

TEST_F(JointStackTest, SupplyIsLoweredOnlyWhenASupplyActuallyLeaves) {
    ASSERT_TRUE(controller->CarryObject(StackItem(GLOVE), 0.0f));
    EXPECT_EQ(Supply(), 0);
    // The pile is not empty, yet it holds nothing of this kind. Removal must report false with
    // either flag and must not push the supply count from 0 to -1.
    EXPECT_FALSE(stack->RemoveCarriedObject(CollectableObjectType::Raw, SUPPLY, true));
    EXPECT_FALSE(stack->RemoveCarriedObject(CollectableObjectType::Raw, SUPPLY, false));
    EXPECT_EQ(Supply(), 0);
}

// The item is never carried here: the model is hidden as soon as the node exists and appears by
// itself within 0.2 seconds.
TEST_F(JointStackTest, FreshNodeHidesItsModelForAMoment) {
    CollectableObject item = StackItem(SUPPLY);
    GameObject* model = NodeOf(item)->objectModel();
    EXPECT_FALSE(model->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(model->activeSelf());
}

}  // namespace
}  // namespace tt::test

#include "core/floor_fixture.h"
#include "engine/input.h"

namespace tt::test {
namespace {

// The saleswoman's own pile on the real first floor, three supplies from the save.
class PlayerStackTest : public FloorTest {
protected:
    void SetUp() override {
        // Must be stored before Boot, which builds the pile from it. The three supplies have to
        // show up both as records and as nodes, and the tests compare the two from there on.
        StoreSave(R"({"Currency":{"Supply":3},"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
        player = Boot();
        ASSERT_NE(player, nullptr);
        Seconds(0.2f);
        stack = player->GetComponentInChildren<JointStackCarryPoint>();
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(Records(), 3);
        ASSERT_EQ(stack->StackCount(), 3);
    }
    int Records() const {
        return static_cast<int>(stack->GetCarriedObjects(CollectableObjectType::Raw).size());
    }
    // Holds the key for one frame and leaves it up for another. Without the second frame, two
    // presses of the same key in a row would look like one long press.
    void Press(Key k) {
        world.Input().SetKey(k, true);
        Frames(1);
        world.Input().SetKey(k, false);
        Frames(1);
    }
    GameObject* player = nullptr;
    JointStackCarryPoint* stack = nullptr;
};

TEST_F(PlayerStackTest, NodesHangFromHerBodyNotFromTheSpawnPoint) {
    for (int i = 0; i < stack->StackCount(); ++i)
        EXPECT_EQ(stack->NodeAt(i)->transform()->parent(), player->transform()) << "node " << i;
    // She walks off: the pile goes with her.
    const Vec3 before = stack->NodeAt(2)->transform()->Position();
    world.Input().SetKey(Key::W, true);
    Seconds(0.5f);
    world.Input().SetKey(Key::W, false);
    // Checks the top node, the farthest along the chain: more than 1.5 units forward in half a
    // second.
    EXPECT_GT(stack->NodeAt(2)->transform()->Position().z - before.z, 1.5f);
}

TEST_F(PlayerStackTest, WalkingLeavesThePileAloneAndTheTestKeysKeepRecordsAndNodesTogether) {
#ifdef NDEBUG
    GTEST_SKIP() << "the pile's test keys exist in debug builds only";
#endif
    const std::pair<Key, const char*> walkingKeys[] = {
        {Key::W, "W"},   {Key::A, "A"},       {Key::S, "S"},       {Key::D, "D"},
        {Key::Up, "Up"}, {Key::Down, "Down"}, {Key::Left, "Left"}, {Key::Right, "Right"}};
    for (const auto& [walk, name] : walkingKeys) {
        Press(walk);
        EXPECT_EQ(stack->StackCount(), 3) << "walking key " << name;
        EXPECT_EQ(Records(), 3) << "walking key " << name;
    }
    // The rows run in order on the same pile, each starting from the counts the last one left. Q
    // adds a node without a record, so nodes go to 4 while records and supply stay at 3.
    struct Step {
        Key key;
        int nodes, records, supply;
    } steps[] = {
        {Key::Q, 4, 3, 3},  // a bare node on top
        {Key::E, 3, 3, 3},  // the bare node goes
        {Key::E, 2, 2, 2},  // an item's node goes with its record
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(stack->StackCount(), s.nodes);
        EXPECT_EQ(Records(), s.records);
        EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Supply), s.supply);
    }
    // Two records are left by now. If E had taken the wrong item's node, one of them would point
    // to an object that is gone.
    for (int i = 0; i < Records(); ++i)
        EXPECT_TRUE(stack->GetCarriedObjects(CollectableObjectType::Raw)[static_cast<std::size_t>(i)]
                        .ActiveGameObject)
            << "every record still shows its item";
}

}  // namespace
}  // namespace tt::test
