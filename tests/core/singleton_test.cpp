/*
 * Checks how a singleton component is found, created and replaced. Instance first takes a live
 * component, then an object carrying the type's name, and otherwise makes a new object; in the
 * last two cases the object ends up in the persistent scene. The tests count objects by name to
 * catch duplicates, and run a frame where destruction has to finish. The last test applies this to
 * the event service, whose subscribers may die before it does.
 */
#include "core/singleton.h"

#include <string>

#include "core/event_service.h"
#include "harness.h"

namespace tt::test {
namespace {

class TestManager : public Singleton<TestManager> {
public:
    TT_SINGLETON(TestManager)
};

// Asks for its own instance while being added, as managers often do in Awake.
class EagerManager : public Singleton<EagerManager> {
public:
    TT_SINGLETON(EagerManager)
    void Awake() override { seenInAwake = Instance(); }
    // Stays null if Awake never ran, so comparing it with the manager proves both that Awake ran
    // and what it saw.
    EagerManager* seenInAwake = nullptr;
};

// An object marked for destruction can still be in the world's list until the frame ends, so it is
// skipped; a replacement made in the same frame then counts as one.
int CountNamed(const World& w, const std::string& name) {
    int n = 0;
    for (GameObject* go : w.AllObjects())
        if (go && !go->IsDestroyPending() && go->name() == name) ++n;
    return n;
}

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, AccessesToAMissingManagerCreateOnePersistentObjectNamedAfterTheType) {
    EXPECT_FALSE(TestManager::IsAvailable());
    TestManager* first = TestManager::Instance();
    TestManager* second = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(TestManager::IsAvailable());
    EXPECT_EQ(CountNamed(world, "TestManager"), 1);
    EXPECT_EQ(first->gameObject()->Scene(), GameObject::PERSISTENT_SCENE);

    world.DestroyScene(world.currentScene);
    Frames(1);
    EXPECT_EQ(TestManager::Instance(), first) << "a created manager survives scene loads";
}

TEST_F(SingletonTest, ASceneObjectWithTheTypesNameReceivesTheManager) {
    GameObject* placed = GameObject::Create("TestManager");
    // Counted after the object is placed, so an equal count later means that Instance added a
    // component and no second object.
    const std::size_t objects = world.LiveObjectCount();
    TestManager* m = TestManager::Instance();
    EXPECT_EQ(m->gameObject(), placed);
    EXPECT_EQ(placed->Scene(), GameObject::PERSISTENT_SCENE);
    EXPECT_EQ(world.LiveObjectCount(), objects);
}

TEST_F(SingletonTest, ALiveComponentIsTakenAsItIsWithoutBecomingPersistent) {
    GameObject* managers = GameObject::Create("Managers");
    auto* placed = managers->AddComponent<TestManager>();
    EXPECT_TRUE(TestManager::IsAvailable());
    EXPECT_EQ(TestManager::Instance(), placed);
    // Unlike an object matched by name, one that already carries the component stays in its own
    // scene and will go away with it.
    EXPECT_NE(managers->Scene(), GameObject::PERSISTENT_SCENE);
    EXPECT_EQ(CountNamed(world, "TestManager"), 0);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedByANewOne) {
    // Ref is used because it turns false once its object is gone, which is checked after the
    // frame; a raw pointer would give no sign of that.
    Ref<TestManager> old = TestManager::Instance();
    Object::Destroy(old->gameObject());
    EXPECT_FALSE(TestManager::IsAvailable()) << "an instance being destroyed counts as none";
    // Asked again in the same frame: the replacement must not land on the dying object.
    Ref<TestManager> replacement = TestManager::Instance();
    EXPECT_NE(replacement.Get(), old.Get());
    Frames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(replacement);
    EXPECT_EQ(TestManager::Instance(), replacement.Get());
    EXPECT_EQ(CountNamed(world, "TestManager"), 1);
}

TEST_F(SingletonTest, AManagerAskingForItselfInAwakeGetsItself) {
    EagerManager* m = EagerManager::Instance();
    // The instance must be registered before Awake runs. Otherwise the nested call would find none
    // and make a second object, which the count below would show.
    EXPECT_EQ(m->seenInAwake, m);
    EXPECT_EQ(CountNamed(world, "EagerManager"), 1);
}

class MoneyListener : public Component {
public:
    void Awake() override {
        // Listen ties the handler to this component's life, whereas a handler added with
        // Subscribe, as in the test below, stays when the level goes.
        Listen(EventService::Instance()->TotalEarnMoney, [this](std::int32_t coins) { total += coins; });
    }
    std::int32_t total = 0;
};

TEST_F(SingletonTest, GameEventsOutliveLevelObjectsThatListenedToThem) {
    int earnedSeen = 0;
    EventService::Instance()->TotalEarnMoney.Subscribe([&](std::int32_t coins) { earnedSeen += coins; });
    Ref<MoneyListener> listener = GameObject::Create("till")->AddComponent<MoneyListener>();
    EventService::Instance()->TotalEarnMoney.Invoke(40);
    EXPECT_EQ(listener->total, 40);

    world.DestroyScene(world.currentScene);
    Frames(1);
    ASSERT_FALSE(listener);
    EXPECT_TRUE(EventService::IsAvailable());
    EventService::Instance()->TotalEarnMoney.Invoke(2);  // must not reach the destroyed listener
    // The direct subscriber hears both payments, 40 + 2 = 42, and is the one listener left after
    // the scene is destroyed.
    EXPECT_EQ(earnedSeen, 42);
    EXPECT_EQ(EventService::Instance()->TotalEarnMoney.ListenerCount(), 1u);
}

}  // namespace
}  // namespace tt::test
