/*
 * Runs small scenes through simulated frames and checks component hook order, deferred
 * destruction, event subscriptions, transform parenting and scene teardown. A recording component
 * appends "label.hook" strings to the running test's log through a file-wide pointer, which the
 * fixture sets before the test body and clears afterwards. Awake, OnEnable and OnDisable arrive
 * during the call that causes them, so the log can be read straight after it. Start, the update
 * hooks and destruction need Frames or Seconds to advance first.
 */
#include <string>
#include <vector>

#include "engine/component.h"
#include "harness.h"

namespace tt::test {
namespace {

// Null while no fixture is alive, and hooks then record nothing. It holds one address, so one
// fixture at a time can own it.
std::vector<std::string>* journal = nullptr;

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The per-frame hooks only count, so the log stays short enough to compare whole however many
    // frames run.
    void FixedUpdate() override { ++fixedCount; }
    void Update() override { ++updateCount; }
    void LateUpdate() override { ++lateCount; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    std::string label;
    int fixedCount = 0, updateCount = 0, lateCount = 0;
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { journal = &log; }
    // log is destroyed before the base class is torn down. With the pointer cleared here, a hook
    // fired during that teardown cannot write to a dead vector.
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossActivationAndDestruction) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // A single frame delivers Start and also the first Update and LateUpdate.
    Frames(1);
    EXPECT_EQ(log.back(), "a.Start");
    EXPECT_EQ(r->updateCount, 1);
    EXPECT_EQ(r->lateCount, 1);

    go->SetActive(false);
    EXPECT_EQ(log.back(), "a.OnDisable");
    Frames(2);
    EXPECT_EQ(r->updateCount, 1) << "inactive objects get no Update";
    go->SetActive(true);
    EXPECT_EQ(log.back(), "a.OnEnable");

    Ref<Recorder> ref = r;
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "destruction is deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    // Start appears once although the object was enabled twice, and destroying an active object
    // sends OnDisable before OnDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable",
                                             "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndRespectsParents) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->SetActive(false);
    // The child's own flag is on, but the inactive parent holds Awake back until the whole chain
    // is active.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(log.empty()) << "no Awake while the hierarchy is inactive";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

    // Re-parenting under an inactive object deactivates.
    GameObject* hidden = GameObject::Create("h");
    hidden->SetActive(false);
    child->transform()->SetParent(hidden->transform());
    EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdate) {
    GameObject* go = GameObject::Create("g");
    // Deactivating first holds Awake back, which leaves time to disable the component. On an
    // active object AddComponent would already have sent OnEnable.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("g");
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"g.Awake"}));
    Frames(1);
    EXPECT_EQ(r->updateCount, 0);
    r->SetEnabled(true);
    Frames(1);
    // Start was held back together with OnEnable; it comes in the first frame after enabling,
    // along with the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.Start"}));
    EXPECT_EQ(r->updateCount, 1);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAPhaseStartInTheNextOne) {
    struct Spawner : Component {
        Recorder* spawned = nullptr;
        void Update() override {
            // The null check limits this to one spawn, so the later frame measures the same
            // recorder.
            if (!spawned) spawned = GameObject::Create("s")->AddComponent<Recorder>("s");
        }
    };
    auto* sp = GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(sp->spawned, nullptr);
    // The recorder was created in the middle of the Update phase and must not join it. Its count
    // is 0 after this frame and 1 after the next.
    EXPECT_EQ(sp->spawned->updateCount, 0);
    Frames(1);
    EXPECT_EQ(sp->spawned->updateCount, 1);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* r = GameObject::Create("f")->AddComponent<Recorder>();
    Seconds(1.0f);
    // Fifty steps in one second means a fixed step of 0.02 s. At time scale zero no scaled time
    // builds up, so the count stays there.
    EXPECT_EQ(r->fixedCount, 50);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(r->fixedCount, 50) << "no fixed steps while paused";
    EXPECT_GT(r->updateCount, 60) << "updates continue while paused";
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndNullsEveryRef) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    auto* cr = child->AddComponent<Recorder>("c");
    // One ref each to the object, its component and its transform, since destroying the parent has
    // to invalidate all three kinds.
    Ref<GameObject> childRef = child;
    Ref<Recorder> compRef = cr;
    Ref<Transform> tRef = child->transform();
    Object::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(log.back(), "c.OnDestroy");
    // A fresh object reusing the freed handle slot is not mistaken for the old one.
    GameObject* again = GameObject::Create("again");
    EXPECT_FALSE(childRef);
    EXPECT_NE(childRef.Get(), again);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("g");
    auto* r = go->AddComponent<Recorder>("g");
    Object::Destroy(r);
    Frames(1);
    // go may still be used here because only its component was destroyed; r now points to a
    // component that is gone.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "g.OnDestroy");
    EXPECT_NE(GameObject::Find("g"), nullptr);
}

TEST_F(LifecycleTest, ListenSubscriptionsDropOnDisableAndOwnerDeath) {
    Event<int> e;
    int sum = 0;
    GameObject* go = GameObject::Create("l");
    auto* r = go->AddComponent<Recorder>();
    r->Listen(e, [&](int v) { sum += v; });
    e.Invoke(2);
    EXPECT_EQ(sum, 2);
    // Disabling drops the subscription made through Listen, so the 5 never reaches sum.
    r->SetEnabled(false);
    e.Invoke(5);
    EXPECT_EQ(sum, 2);

    // Owner-bound listener is skipped once its owner is gone.
    e.Subscribe(r, [&](int v) { sum += 100 * v; });
    // The factor of 100 makes a stray call plain: Invoke(1) would lift sum from 2 to 102.
    Object::Destroy(go);
    Frames(1);
    e.Invoke(1);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(LifecycleTest, EventListenersAddedOrRemovedDuringInvoke) {
    Event<> e;
    int a = 0, b = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it only when invoked,
    // after Subscribe has returned the id.
    std::uint32_t idA = 0;
    idA = e.Subscribe([&] {
        ++a;
        e.Unsubscribe(idA);
        e.Subscribe([&] { ++b; });
    });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "added during invoke runs from the next invoke";
    // Only the listener added by the first call is left, so a stays at 1 and b reaches 1.
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetRotation(math::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform()->SetPosition({1, 0, 1});
    // Passing true keeps the world pose and recomputes the local one. The child is (0, 0, 1) away
    // from the parent; turned back by 90 degrees, that becomes (-1, 0, 0).
    child->transform()->SetParent(parent->transform(), true);
    Vec3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
    Vec3 local = child->transform()->LocalPosition();
    EXPECT_NEAR(local.x, -1, 1e-4) << "parent faces +X, so world +Z is its local -X";
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());

    GameObject* second = GameObject::Create("d", parent->transform());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    // The order changes from c, d to d, c, which puts c at index 1.
    child->transform()->SetAsLastSibling();
    EXPECT_EQ(parent->transform()->GetChild(1), child->transform());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneDestruction) {
    GameObject* keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject* level = GameObject::Create("level");
    // Refs can still be asked about an object after it is destroyed, which the raw level pointer
    // cannot.
    Ref<GameObject> keepRef = keep, levelRef = level;
    world.DestroyScene(world.currentScene);
    Frames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(levelRef);
}

}  // namespace
}  // namespace tt::test
