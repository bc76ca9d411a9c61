// The shared pools: taking and returning under each extend method, the
// in-pool mark (hidden objects come back, second returns do not, lost
// instances are replaced), misuse, the pool hooks, the particle stop caller
// and the small stack pools. Pools read tests/fixtures/pooling.
#include <string>
#include <vector>

#include "core/component_pool.h"
#include "core/generic_object_pool.h"
#include "core/go_pool.h"
#include "core/particle_stop_caller.h"
#include "core/poolable.h"
#include "core/pooled_object.h"
#include "core/pooling_system.h"
#include "engine/blueprint.h"
#include "engine/content_checker.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "harness.h"
#include "temp_dir.h"

namespace tt::test {

// Records its pool hooks with the state the object is in at that moment.
class PoolProbe : public Component, public IPoolable {
public:
    TT_COMPONENT(PoolProbe)
    void Init() override { Note("Init"); }
    void Compose() override { Note("Compose"); }
    void Despose() override { Note("Despose"); }

    // A snapshot taken while the hook runs; the object may be moved or hidden right after, so its
    // later state would not show the order of the steps.
    struct Call {
        std::string hook;
        bool active = false;
        std::string parent;
    };
    std::vector<Call> calls;

private:
    // Uses activeInHierarchy, so an object under a hidden parent counts as inactive even if its
    // own flag is set. The parent name is empty for an object without a parent.
    void Note(const char* hook) {
        Transform* p = transform()->parent();
        calls.push_back({hook, gameObject()->activeInHierarchy(), p ? p->gameObject()->name() : ""});
    }
};
TT_REGISTER_COMPONENT(PoolProbe)

namespace {

// Stands in for the particle manager: hears stop requests while enabled.
class StopListener : public Component {
public:
    void OnEnable() override {
        Listen(ParticleStopCaller::StopRequested(), [this](PoolType type, GameObject* go) {
            heard.push_back({type, go});
        });
    }
    struct Heard {
        PoolType type;
        GameObject* go;
    };
    std::vector<Heard> heard;
};

class PoolingTest : public EngineTest {
protected:
    // The root is switched before the pools first load anything, and the cache is cleared so that
    // content loaded from the former root is not served.
    PoolingTest() {
        Resources::SetAssetRoot(std::string(TT_TEST_FIXTURES) + "/pooling");
        Resources::ClearCache();
    }
    // Puts the real assets back for tests that follow in the same process; clearing the cache
    // drops the fixture content with them.
    ~PoolingTest() override {
        Resources::SetAssetRoot(TT_ASSET_DIR);
        Resources::ClearCache();
    }
    // Before the first request: the collection is read when the pools fill.
    void UseMethod(PoolExtendMethod method) {
        // Changes the loaded collection in memory, not the file. The pools see it because a later
        // load gets the same cached object, so the cache must not be cleared between this call and
        // the first request.
        PoolCollection* c = Resources::Load<PoolCollection>(PoolCollection::PATH);
        ASSERT_NE(c, nullptr);
        c->ExtendMethod = method;
    }
    PoolingSystem& Pools() { return *PoolingSystem::Instance(); }
    // A new object on each call, made in the current scene, so whatever is parented to it goes
    // when that scene is destroyed.
    Transform* Holder(const char* name = "Holder") { return GameObject::Create(name)->transform(); }
};

TEST_F(PoolingTest, FillingMakesEachPoolsCountOfParkedInstancesUnderOnePersistentRoot) {
    PoolingSystem& pools = Pools();
    pools.InstantiatePool();
    ASSERT_TRUE(pools.isInitialized());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    struct Expect {
        PoolType type;
        int count;
        const char* path;
    };
    // The sum is 2 + 1 + 3 + 1 = 7 instances, the number checked below. Equal queued and instance
    // counts mean nothing has been handed out yet.
    for (const Expect& e :
         {Expect{PoolType::Money, 2, "Pool/Bale"}, Expect{PoolType::BeaconIcon, 1, "Pool/Beacon"},
          Expect{PoolType::EarnText, 3, "Pool/Effects/Label"},  // Count 0: DefaultCount
          Expect{PoolType::SparkleAreaParticle, 1, "Pool/Effects/Sparkle"}}) {
        EXPECT_EQ(pools.QueuedCount(e.type), e.count) << EnumName(e.type);
        EXPECT_EQ(pools.InstanceCount(e.type), e.count) << EnumName(e.type);
        ASSERT_NE(pools.FindElement(e.type), nullptr);
        EXPECT_EQ(pools.FindElement(e.type)->absolutePath, e.path);
    }
    EXPECT_EQ(pools.PoolObjects().size(), 7u);

    GameObject* root = pools.poolParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "PoolParent");
    EXPECT_EQ(root->Scene(), GameObject::PERSISTENT_SCENE);
    EXPECT_EQ(root->transform()->ChildCount(), 7);
    for (const PoolRep& rep : pools.PoolObjects()) {
        ASSERT_TRUE(rep.go);
        EXPECT_FALSE(rep.go->activeSelf());
        EXPECT_EQ(rep.go->transform()->parent(), root->transform());
        ASSERT_NE(rep.go->GetComponent<PooledObject>(), nullptr);
        EXPECT_EQ(rep.go->GetComponent<PooledObject>()->Type(), rep.pt);
        EXPECT_TRUE(rep.go->GetComponent<PooledObject>()->IsInPool());
    }

    pools.InstantiatePool();
    EXPECT_EQ(pools.PoolObjects().size(), 7u) << "filled once";
    // The root belongs to the persistent scene, so destroying the current scene leaves it and the
    // children parked under it alone.
    world.DestroyScene(world.currentScene);
    Frames(1);
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2) << "parked objects survive scene loads";
}

TEST_F(PoolingTest, ExtendServesPooledObjectsFirstThenMakesOneAndQueuesEveryReturn) {
    PoolingSystem& pools = Pools();
    Transform* holder = Holder();
    GameObject* a = pools.Create(PoolType::Money, holder);
    GameObject* b = pools.Create(PoolType::Money, holder);
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2) << "the first two come from the fill";
    GameObject* c = pools.Create(PoolType::Money, holder);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 3);
    EXPECT_NE(a, b);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    for (GameObject* go : {a, b, c}) {
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(go->transform()->parent(), holder);
        EXPECT_FALSE(go->GetComponent<PooledObject>()->IsInPool());
    }
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 0);

    // Returned in an order other than the one they were taken in, so the requests below can tell
    // first in, first out from other orders.
    for (GameObject* go : {b, c, a}) pools.Destroy(PoolType::Money, go);
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 3);
    EXPECT_EQ(pools.PoolObjects().size(), 7u + 1u);
    // First in, first out.
    EXPECT_EQ(pools.Create(PoolType::Money), b);
    EXPECT_EQ(pools.Create(PoolType::Money), c);
    EXPECT_EQ(pools.Create(PoolType::Money), a);
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 3);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(PoolingTest, AnObjectTakenWithoutAParentStaysActiveUnderThePoolRootWhereItWas) {
    GameObject* go = Pools().Create(PoolType::BeaconIcon);
    ASSERT_NE(go, nullptr);
    // Being active in the hierarchy also shows that the pool root itself is active; parked objects
    // are hidden by their own flag.
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent(), Pools().poolParent()->transform());
}

TEST_F(PoolingTest, TakingKeepsTheWorldPositionUnderTheNewParent) {
    GameObject* parked = Pools().Create(PoolType::BeaconIcon);
    // Returned once so that it starts from the parked position (0, 0, 10). Under a holder at (5,
    // 0, 0) that is local (-5, 0, 10).
    Pools().Destroy(PoolType::BeaconIcon, parked);
    Transform* holder = Holder();
    holder->SetPosition(Vec3(5, 0, 0));
    ASSERT_EQ(Pools().Create(PoolType::BeaconIcon, holder), parked);
    EXPECT_EQ(parked->transform()->Position(), Vec3(0, 0, 10));
    EXPECT_EQ(parked->transform()->LocalPosition(), Vec3(-5, 0, 10));
}

TEST_F(PoolingTest, LoopCyclesThroughTheSameInstancesAndNeverQueuesAReturnTwice) {
    UseMethod(PoolExtendMethod::Loop);
    PoolingSystem& pools = Pools();
    Transform* holder = Holder();
    // In Loop a taken object goes to the back of the queue at once. With two bales the order runs
    // first, second, first, so the third request gets an object that is still in use.
    GameObject* first = pools.Create(PoolType::Money, holder);
    GameObject* second = pools.Create(PoolType::Money, holder);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2) << "taken objects stay queued";
    Tween::Move(first->transform(), Vec3(4, 0, 0), 1.0f);
    EXPECT_EQ(pools.Create(PoolType::Money, holder), first) << "the third request takes the first again";
    EXPECT_FALSE(Tween::IsTweening(first->transform())) << "its old holder's flight ends";
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2);

    // The object is queued already, so a return parks it without adding an entry. It is at the
    // front now, as first was taken last, and is served next.
    pools.Destroy(PoolType::Money, second);
    pools.Destroy(PoolType::Money, second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2);
    int moneyReps = 0;
    for (const PoolRep& rep : pools.PoolObjects()) moneyReps += rep.pt == PoolType::Money;
    EXPECT_EQ(moneyReps, 2);
    EXPECT_EQ(pools.Create(PoolType::Money, holder), second);
    EXPECT_TRUE(second->activeInHierarchy());
}

TEST_F(PoolingTest, ReturningTheSameObjectTwiceQueuesItOnce) {
    PoolingSystem& pools = Pools();
    GameObject* a = pools.Create(PoolType::Money);
    pools.Destroy(PoolType::Money, a);
    // After the first return the queue holds the other bale, then a. A second entry for a would
    // make the count 3 and let two later requests share it.
    pools.Destroy(PoolType::Money, a);
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2);
    GameObject* x = pools.Create(PoolType::Money);
    GameObject* y = pools.Create(PoolType::Money);
    EXPECT_NE(x, y) << "a doubly queued object would be handed to two callers";
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2);
}

TEST_F(PoolingTest, AReturnedObjectIsParkedInactiveUnderThePoolRootAndItsTweensAreKilled) {
    PoolingSystem& pools = Pools();
    Transform* holder = Holder();
    holder->SetPosition(Vec3(3, 1, -2));
    GameObject* go = pools.Create(PoolType::Money, holder);
    ASSERT_NE(go, nullptr);
    // Puts the bale at world (4, 1, -2), away from the parked position, so the check of Position
    // after the return proves that it was moved.
    go->transform()->SetLocalPosition(Vec3(1, 0, 0));
    Tween::Move(go->transform(), Vec3(-8, 0, 0), 1.0f);
    // A second tween under another key: this one belongs to the object, the flight above to its
    // transform. Returning has to end both.
    Tween::To(
        go, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Frames(2);

    pools.Destroy(PoolType::Money, go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pools.poolParent()->transform());
    EXPECT_EQ(go->transform()->Position(), PoolingSystem::ParkedPosition());
    EXPECT_EQ(PoolingSystem::ParkedPosition(), Vec3(0, 0, 10));
    EXPECT_FALSE(Tween::IsTweening(go->transform()));
    EXPECT_FALSE(Tween::IsTweening(go));
    // Longer than the one second flight, so a tween that had survived would have carried the bale
    // off by now.
    Seconds(1.5f);
    EXPECT_EQ(go->transform()->Position(), Vec3(0, 0, 10)) << "the old flight must not move it on";
}

TEST_F(PoolingTest, AHiddenObjectIsTakenBackAndServedAgain) {
    PoolingSystem& pools = Pools();
    Transform* holder = Holder();
    GameObject* hidden = pools.Create(PoolType::Money, holder);
    GameObject* other = pools.Create(PoolType::Money, holder);
    hidden->SetActive(false);  // a bale on the back is hidden before it goes back
    // Whether a return counts is decided by the in-pool mark. Going by the active flag would take
    // this hidden bale for one already parked, and the pool would have to make another.
    pools.Destroy(PoolType::Money, hidden);
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 1);
    EXPECT_EQ(hidden->transform()->parent(), pools.poolParent()->transform());
    EXPECT_EQ(hidden->transform()->Position(), Vec3(0, 0, 10));

    GameObject* again = pools.Create(PoolType::Money, holder);
    EXPECT_EQ(again, hidden);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_NE(again, other);
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2) << "no growth for a pool whose objects come back";
}

// A bale given to a level object goes with the level; the pool makes a new one when it next needs one.
TEST_F(PoolingTest, AnInstanceDestroyedWithItsLevelIsReplacedOnTheNextRequest) {
    // The three methods all replace the lost bale first; they differ in the request after that.
    // Extend makes a third, Loop serves the kept bale, Block answers null because it is back at
    // two.
    struct Case {
        PoolExtendMethod method;
        bool thenServesKept;  // after the replacement, the next request gets the kept object
        bool thenNull;        // ... or nothing
    };
    for (const Case& c :
         {Case{PoolExtendMethod::Extend, false, false}, Case{PoolExtendMethod::Loop, true, false},
          Case{PoolExtendMethod::Block, false, true}}) {
        SCOPED_TRACE(EnumName(c.method));
        World caseWorld;
        // The collection changed by the case before is still cached; clearing makes UseMethod work
        // on a freshly loaded one.
        Resources::ClearCache();
        UseMethod(c.method);
        PoolingSystem& pools = Pools();
        // This bale hangs under a level object and dies with the scene; kept stays under the
        // persistent pool root. A Ref turns false once its object is destroyed.
        Ref<GameObject> lost = pools.Create(PoolType::Money, Holder("Shelf"));
        Ref<GameObject> kept = pools.Create(PoolType::Money);
        caseWorld.DestroyScene(caseWorld.currentScene);
        Loop::RunFrames(caseWorld, 1);
        ASSERT_FALSE(lost);
        ASSERT_TRUE(kept);
        EXPECT_EQ(pools.InstanceCount(PoolType::Money), 1);
        for (const PoolRep& rep : pools.PoolObjects())
            EXPECT_TRUE(rep.go) << "no entry for a destroyed object";

        // One instance is left of the two the pool was filled with, so a new one is made here even
        // in Loop, where the kept bale is still queued.
        GameObject* replacement = pools.Create(PoolType::Money, Holder());
        ASSERT_NE(replacement, nullptr);
        EXPECT_NE(replacement, kept.Get());
        EXPECT_TRUE(replacement->activeInHierarchy());
        EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2);

        GameObject* next = pools.Create(PoolType::Money, Holder());
        if (c.thenNull) {
            EXPECT_EQ(next, nullptr) << "Block keeps to its size";
        } else if (c.thenServesKept) {
            EXPECT_EQ(next, kept.Get());
            EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2);
        } else {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(pools.InstanceCount(PoolType::Money), 3);
        }
    }
}

TEST_F(PoolingTest, AnObjectReturnedWhileItsLevelIsGoingIsNotQueued) {
    PoolingSystem& pools = Pools();
    Transform* shelf = Holder("Shelf");
    Ref<GameObject> bale = pools.Create(PoolType::Money, shelf);
    // Destruction is pending until the frame runs, so the bale still exists when it is returned.
    // Queuing it would leave an entry for an object about to vanish.
    Object::Destroy(shelf->gameObject());
    pools.Destroy(PoolType::Money, bale.Get());
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "a normal end for a pooled object, not misuse";
    Frames(1);
    EXPECT_FALSE(bale);
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 1);
    // The first comes from the queue; the second finds it empty and is made new, so the pool is
    // back at two.
    GameObject* x = pools.Create(PoolType::Money);
    GameObject* y = pools.Create(PoolType::Money);
    ASSERT_TRUE(x && y);
    EXPECT_NE(x, y);
}

TEST_F(PoolingTest, AnObjectReturnedUnderAnotherTypeGoesBackToItsOwnPool) {
    PoolingSystem& pools = Pools();
    GameObject* bale = pools.Create(PoolType::Money, Holder());
    // The pool the object was made for decides, not the type passed in: Money gets its second bale
    // back and EarnText stays at its three.
    pools.Destroy(PoolType::EarnText, bale);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "belongs to pool Money but was returned to pool EarnText"));
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2);
    EXPECT_EQ(pools.QueuedCount(PoolType::EarnText), 3);
    EXPECT_FALSE(bale->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_NE(pools.Create(PoolType::EarnText), bale);
}

TEST_F(PoolingTest, AnObjectNoPoolMadeIsLoggedAndDestroyed) {
    Ref<GameObject> stray = GameObject::Create("Stray");
    Pools().Destroy(PoolType::Money, stray.Get());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'Stray' was returned to pool Money but no pool made it"));
    EXPECT_EQ(Pools().QueuedCount(PoolType::Money), 2);
    Frames(1);
    EXPECT_FALSE(stray);
    Pools().Destroy(PoolType::Money, nullptr);  // nothing to return: no line, no effect
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(PoolingTest, BlockFailsOnAnEmptyPoolUntilAnObjectComesBack) {
    UseMethod(PoolExtendMethod::Block);
    PoolingSystem& pools = Pools();
    GameObject* a = pools.Create(PoolType::Money);
    ASSERT_NE(pools.Create(PoolType::Money), nullptr);
    EXPECT_EQ(pools.Create(PoolType::Money), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no object of pool Money: the pool is empty and blocked"));
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2);
    pools.Destroy(PoolType::Money, a);
    EXPECT_EQ(pools.Create(PoolType::Money), a);
}

TEST_F(PoolingTest, RequestsForATypeWithoutAPoolOrAMissingComponentAnswerNull) {
    PoolingSystem& pools = Pools();
    EXPECT_EQ(pools.Create(PoolType::TileIcon), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "no pool for type TileIcon (703) in Configurations/PoolCollection.json"));

    // Emptied so that the next match can come only from the request for a missing component.
    Log::Clear();
    EXPECT_EQ(pools.Create<ParticleStopCaller>(PoolType::Money), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no"));
    EXPECT_EQ(pools.QueuedCount(PoolType::Money), 2) << "the object without the component went back";

    // Nothing in the test adds the probe, so it comes with the blueprint of the bale.
    PoolProbe* probe = pools.Create<PoolProbe>(PoolType::Money, Holder());
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->gameObject()->activeInHierarchy());
}

TEST_F(PoolingTest, PoolHooksRunOnceAtMakingThenAroundEveryTakeAndReturn) {
    PoolingSystem& pools = Pools();
    Transform* holder = Holder();
    PoolProbe* probe = pools.Create<PoolProbe>(PoolType::Money, holder);
    ASSERT_NE(probe, nullptr);
    pools.Destroy(PoolType::Money, probe->gameObject());
    pools.Destroy(PoolType::Money, probe->gameObject());  // ignored: no second Despose
    pools.Create(PoolType::Money, holder);                // the other one
    // The queue after the first return is the other bale, then this one. The plain request takes
    // the other, which makes this request meet the probe again.
    ASSERT_EQ(pools.Create<PoolProbe>(PoolType::Money, holder), probe);

    struct Want {
        const char* hook;
        bool active;
        const char* parent;
    };
    // Init runs while the object is parked, Compose after it has been moved and shown, Despose
    // before it is hidden and moved back. A hook can therefore still see the holder during both
    // Compose and Despose.
    const Want want[] = {{"Init", false, "PoolParent"},
                         {"Compose", true, "Holder"},
                         {"Despose", true, "Holder"},
                         {"Compose", true, "Holder"}};
    ASSERT_EQ(probe->calls.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probe->calls[i].hook, want[i].hook);
        EXPECT_EQ(probe->calls[i].active, want[i].active);
        EXPECT_EQ(probe->calls[i].parent, want[i].parent);
    }

    // An instance made on demand is initialised before it is composed.
    pools.Create(PoolType::Money, holder);
    // Both bales of the fill are out, so the pool has to make this one. Its two calls show that
    // Init is not left out when an instance is handed out straight away.
    PoolProbe* made = pools.Create<PoolProbe>(PoolType::Money, holder);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->calls.size(), 2u);
    EXPECT_EQ(made->calls[0].hook, "Init");
    EXPECT_EQ(made->calls[1].hook, "Compose");
}

TEST_F(PoolingTest, FixtureContentPassesTheChecker) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_TEST_FIXTURES) + "/pooling/Resources");
    // Four blueprints and the collection. The count also keeps a checker that finds no files from
    // passing as one without problems.
    EXPECT_EQ(report.files, 5);
    for (const ContentProblem& p : report.problems) ADD_FAILURE() << p.Line();
}

class PoolCollectionContentTest : public EngineTest {
protected:
    // The member dir is built before this body runs, so its path can be used here. The collection
    // is not written yet; a test that skips WriteCollection has none.
    PoolCollectionContentTest() {
        Resources::SetAssetRoot(dir.Str());
        Resources::ClearCache();
        dir.Write("Resources/Pool/Bale.json", R"({"children": [{"name": "Band"}]})");
    }
    // This body runs before dir is destroyed, so the asset root no longer points at the temporary
    // folder when dir goes.
    ~PoolCollectionContentTest() override {
        Resources::SetAssetRoot(TT_ASSET_DIR);
        Resources::ClearCache();
    }
    // Group A fills Money with two bales; the argument becomes the content of group B's element
    // list. Elements passed in are therefore under List[1] in reported paths, and clash with the
    // first group if they name Money.
    void WriteCollection(const std::string& elementsOfSecondGroup) {
        dir.Write(
            "Resources/Configurations/PoolCollection.json",
            R"({"List": [{"groupName": "A", "groupPath": "Pool", "PoolElements": [{"Type": "Money", "Path": "Bale", "Count": 2}]},
                               {"groupName": "B", "groupPath": "Pool", "PoolElements": [)" +
                elementsOfSecondGroup + "]}]}");
    }
    TempDir dir;
};

TEST_F(PoolCollectionContentTest, ADuplicatePoolTypeIsReportedWithFileAndPathAndSkipped) {
    WriteCollection(
        R"({"Type": "EarnText", "Path": "Bale", "Count": 1}, {"Type": "Money", "Path": "Bale", "Count": 5})");
    PoolingSystem& pools = *PoolingSystem::Instance();
    pools.InstantiatePool();
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error,
                      "Configurations/PoolCollection.json: $.List[1].PoolElements[1].Type: pool type Money "
                      "is already filled by $.List[0].PoolElements[0]"));
    EXPECT_EQ(pools.InstanceCount(PoolType::Money), 2) << "the first element fills the pool";
    EXPECT_EQ(pools.InstanceCount(PoolType::EarnText), 1) << "other elements are unaffected";
    EXPECT_NE(pools.Create(PoolType::Money), nullptr);
}

TEST_F(PoolCollectionContentTest, TheCheckerReportsBrokenElements) {
    struct Case {
        const char* elements;
        const char* path;
        const char* reason;
    };
    // Each element list is broken in a single way, as the loop expects exactly one problem. The
    // path points to the field at fault, and the reason is matched as a part of the reported text.
    const Case cases[] = {
        {R"({"Type": "Money", "Path": "Bale"})", "$.List[1].PoolElements[0].Type",
         "pool type Money is already filled by $.List[0].PoolElements[0]"},
        {R"({"Type": "EarnText", "Path": "Nope"})", "$.List[1].PoolElements[0].Path",
         "blueprint 'Pool/Nope' cannot be read"},
        {R"({"Type": "Undefined", "Path": "Bale"})", "$.List[1].PoolElements[0].Type", "is not a pool type"},
        {R"({"Type": "EarnText"})", "$.List[1].PoolElements[0].Path", "no blueprint named"},
        {R"({"Type": "EarnText", "Path": "Bale", "Cuont": 1})", "$.List[1].PoolElements[0].Cuont",
         "unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        WriteCollection(c.elements);
        ContentReport report;
        ContentChecker::CheckFile(PoolCollection::PATH, report);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].file, "Configurations/PoolCollection.json");
        EXPECT_EQ(report.problems[0].path, c.path);
        EXPECT_NE(report.problems[0].reason.find(c.reason), std::string::npos) << report.problems[0].reason;
    }
    // The element leaves out Count and still passes, so the field is optional and the cases above
    // do not fail for lack of it.
    WriteCollection(R"({"Type": "EarnText", "Path": "Bale"})");
    ContentReport clean;
    ContentChecker::CheckFile(PoolCollection::PATH, clean);
    EXPECT_TRUE(clean.problems.empty());
}

TEST_F(PoolCollectionContentTest, AMissingCollectionFailsEveryRequestWithoutRetrying) {
    // No collection was written. The pools still count as initialised after the failed fill, which
    // is what keeps later requests from trying to load it again.
    PoolingSystem& pools = *PoolingSystem::Instance();
    EXPECT_EQ(pools.Create(PoolType::Money), nullptr);
    EXPECT_TRUE(pools.isInitialized());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "every pool request will fail"));
}

// ---- particle effects ----

class ParticleStopTest : public PoolingTest {
protected:
    // The pool holds one sparkle, so a second take gets the same effect only if it has been
    // returned before.
    ParticleStopCaller* TakeSparkle() {
        return Pools().Create<ParticleStopCaller>(PoolType::SparkleAreaParticle, Holder());
    }
};

TEST_F(ParticleStopTest, AReportedStopMarksItStoppedAndAsksTheManagerOnce) {
    // Set up before the fill, so a stop wrongly asked for while the new effects are parked would
    // be heard.
    auto* manager = GameObject::Create("ParticleManager")->AddComponent<StopListener>();
    Pools().InstantiatePool();
    Seconds(0.1f);
    EXPECT_TRUE(manager->heard.empty()) << "parking the fresh effects asks for no stop";

    ParticleStopCaller* fx = TakeSparkle();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->particleType, PoolType::SparkleAreaParticle) << "authored in the blueprint";
    EXPECT_FALSE(fx->isStopped());
    fx->NotifyParticleSystemStopped();
    fx->NotifyParticleSystemStopped();
    EXPECT_TRUE(fx->isStopped());
    ASSERT_EQ(manager->heard.size(), 1u);
    EXPECT_EQ(manager->heard[0].type, PoolType::SparkleAreaParticle);
    EXPECT_EQ(manager->heard[0].go, fx->gameObject());

    // The manager returns it; parking it disables it, which must not ask again.
    Pools().Destroy(PoolType::SparkleAreaParticle, fx->gameObject());
    Seconds(0.1f);
    EXPECT_EQ(manager->heard.size(), 1u);
    EXPECT_EQ(TakeSparkle(), fx);
    EXPECT_FALSE(fx->isStopped()) << "enabled again: running again";
}

TEST_F(ParticleStopTest, DisablingAsksForTheStopShortlyAfterUnlessItIsEnabledAgainFirst) {
    auto* manager = GameObject::Create("ParticleManager")->AddComponent<StopListener>();
    ParticleStopCaller* fx = TakeSparkle();
    ASSERT_NE(fx, nullptr);

    // Disabling only starts a delay. Enabling before it runs out drops the request, so a short
    // flicker does not send the effect to its pool.
    fx->SetEnabled(false);
    fx->SetEnabled(true);
    Seconds(0.1f);
    EXPECT_TRUE(manager->heard.empty()) << "enabled again before the delay ran out";
    EXPECT_FALSE(fx->isStopped());

    fx->SetEnabled(false);
    EXPECT_FALSE(fx->isStopped()) << "not at once";
    Seconds(0.1f);
    EXPECT_TRUE(fx->isStopped());
    ASSERT_EQ(manager->heard.size(), 1u);
    EXPECT_EQ(manager->heard[0].go, fx->gameObject());
}

TEST_F(ParticleStopTest, WithoutAManagerAStoppedEffectGoesStraightBackToItsPool) {
    ParticleStopCaller* fx = TakeSparkle();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(Pools().QueuedCount(PoolType::SparkleAreaParticle), 0);
    // Hiding the parent disables the effect without touching it directly. No listener exists in
    // this test, so after the delay the effect goes back to the pool without one.
    fx->gameObject()->transform()->parent()->gameObject()->SetActive(false);  // its holder is hidden
    Seconds(0.1f);
    EXPECT_EQ(Pools().QueuedCount(PoolType::SparkleAreaParticle), 1);
    EXPECT_EQ(fx->transform()->parent(), Pools().poolParent()->transform());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// ---- stack pools ----

class CountingPool final : public GenericObjectPool<int> {
public:
    // Initialize runs in this constructor's body because virtual calls from a base constructor
    // would not reach the overrides below. By this time log and made are set, which OnPoolInit and
    // CreateObject need.
    CountingPool(int initial, int growth, std::vector<std::string>& journal)
        : GenericObjectPool(100, initial, growth), log(journal) {
        Initialize();
    }

protected:
    void OnPoolInit() override { log.push_back("init"); }
    // Numbers the objects from the constructor value upward: 100, 101, 102 and so on, so a value
    // tells when it was made.
    int CreateObject() override {
        log.push_back("create");
        return pooledObject() + made++;
    }
    void OnRequest(int& v) override { log.push_back("request " + std::to_string(v)); }
    void OnReturn(int& v) override { log.push_back("return " + std::to_string(v)); }

private:
    std::vector<std::string>& log;
    int made = 0;
};

TEST(GenericObjectPoolTest, InitialisesAtConstructionServesLastInFirstOutAndGrowsBySteps) {
    std::vector<std::string> log;
    CountingPool pool(2, 3, log);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "create", "create"}));
    EXPECT_EQ(pool.Available(), 2u);

    EXPECT_EQ(pool.RequestObject(), 101);
    // The pool takes back a value it did not make and puts it on top of the stack, where the next
    // request finds it.
    pool.ReturnObject(7);
    EXPECT_EQ(pool.RequestObject(), 7) << "last returned, first taken";
    EXPECT_EQ(pool.RequestObject(), 100);
    EXPECT_EQ(pool.Available(), 0u);
    log.clear();
    // 100 and 101 are used up, so growth makes 102, 103 and 104 in one go; 104 is on top and two
    // remain.
    EXPECT_EQ(pool.RequestObject(), 104) << "an empty pool grows by its step first";
    EXPECT_EQ(pool.Available(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"create", "create", "create", "request 104"}));
}

TEST_F(PoolingTest, SceneObjectPoolsParkTheirObjectsUnderANamedContainer) {
    const Blueprint* bale = Resources::Load<Blueprint>("Pool/Bale");
    ASSERT_NE(bale, nullptr);
    GOPool pool(bale, 2, 1);
    ASSERT_NE(pool.container(), nullptr);
    EXPECT_EQ(pool.container()->name(), "Bale Pool");
    EXPECT_EQ(pool.container()->transform()->ChildCount(), 2);

    Ref<GameObject> go = pool.RequestObject();
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->activeInHierarchy());
    go->transform()->SetParent(Holder(), true);
    pool.ReturnObject(go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool.container()->transform());
    EXPECT_EQ(pool.RequestObject(), go);

    ComponentPool<PoolProbe> probes(bale, 1, 1);
    Ref<PoolProbe> probe = probes.RequestObject();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->gameObject()->activeInHierarchy());
    // An empty list means that not even Init was called while this pool made and handed out its
    // object.
    EXPECT_TRUE(probe->calls.empty()) << "the shared pools' hooks are not these pools' business";

    ComponentPool<ParticleStopCaller> wrong(bale, 1, 1);
    EXPECT_FALSE(wrong.RequestObject());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ComponentPool: 'Bale' has no"));
}

}  // namespace
}  // namespace tt::test
