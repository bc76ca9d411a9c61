// Scene switches: at the end of the frame, persistent objects kept, the event raised.
#include "engine/scene_manager.h"

#include "content_test_components.h"

namespace tt::test {
namespace {

class SceneManagerTest : public FixtureTest {
protected:
    // The handler runs during the switch and creates an object there, so a test can see which
    // scene such an object joins. It also records the name, so loaded holds one entry for each
    // switch that really happened, in order.
    SceneManagerTest() {
        world.Scenes().sceneLoaded.Subscribe([this](const std::string& name) {
            loaded.push_back(name);
            madeOnLoad = GameObject::Create("MadeOnLoad");
        });
    }
    std::vector<std::string> loaded;
    GameObject* madeOnLoad = nullptr;
};

TEST_F(SceneManagerTest, SwitchHappensAtFrameEndAndKeepsPersistentObjects) {
    Ref<GameObject> keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper.Get());
    Ref<GameObject> old = GameObject::Create("Old");

    SceneManager::LoadScene("Shop");
    EXPECT_TRUE(old) << "nothing changes before the end of the frame";
    EXPECT_EQ(GameObject::Find("Floor"), nullptr);
    Frames(1);

    EXPECT_FALSE(old) << "the previous scene's roots are destroyed";
    EXPECT_TRUE(keeper) << "persistent objects survive";
    EXPECT_EQ(loaded, (std::vector<std::string>{"Shop"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop");

    GameObject* floor = GameObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Scene(), world.currentScene);
    TestProbe* p = floor->GetComponent<TestProbe>();
    EXPECT_EQ(p->targetAtAwake, "Lid") << "scene paths start with a root object";
    EXPECT_EQ(p->Target.Get(), GameObject::Find("Counter")->transform()->Find("Slot/Lid"));
    // Walks the world's whole object list and checks each entry for null before reading its name.
    // If two objects had this name, the last one would be kept.
    GameObject* stock = nullptr;
    for (GameObject* go : world.AllObjects())
        if (go && go->name() == "Stock") stock = go;
    ASSERT_NE(stock, nullptr);
    EXPECT_FALSE(stock->activeSelf()) << "an inactive root object stays inactive";
    EXPECT_EQ(madeOnLoad->Scene(), world.currentScene) << "objects made in the event join the new scene";
    // The whole list is compared, so an extra Awake fails as surely as Slot waking before Floor.
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Floor.Awake", "Slot.Awake"}));

    // These Refs must be taken before the next switch. A raw pointer cannot tell that its object
    // is gone, and the handler overwrites madeOnLoad while Street loads.
    Ref<GameObject> floorRef = floor;
    Ref<GameObject> madeRef = madeOnLoad;
    SceneManager::LoadScene("Street");
    Frames(1);
    EXPECT_FALSE(floorRef);
    EXPECT_FALSE(madeRef);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("Lamp"), nullptr);
    EXPECT_EQ(GameObject::Find("Lamp")->GetComponent<TestProbe>()->Peer.Get(),
              GameObject::Find("Lamp")->GetComponent<TestProbe>());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Shop", "Street"}));
}

TEST_F(SceneManagerTest, MissingOrBrokenSceneKeepsTheCurrentOne) {
    SceneManager::LoadScene("Street");
    Frames(1);
    Ref<GameObject> lamp = GameObject::Find("Lamp");
    ASSERT_TRUE(lamp);
    // Remembered so that a failed load can be shown to leave even the scene number alone, not just
    // the name.
    const int scene = world.currentScene;

    struct Case {
        const char* scene;
        const char* error;
    };
    const Case cases[] = {
        {"Nowhere", "no scene 'Nowhere'; 'Street' stays loaded"},
        {"BrokenScene", "Scenes/BrokenScene.json: $.objects[1].components[0].type: unknown component type"},
    };
    for (const Case& c : cases) {
        // Without clearing, an error logged by the previous case could satisfy this one.
        Log::Clear();
        SceneManager::LoadScene(c.scene);
        Frames(1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error)) << c.scene;
        EXPECT_TRUE(lamp) << c.scene;
        // The expected error points at index 1, the second object, so a loader that built objects
        // while still reading would leave the first one behind.
        EXPECT_EQ(GameObject::Find("Fine"), nullptr) << c.scene << ": nothing of the broken scene is built";
        EXPECT_EQ(world.currentScene, scene);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Street");
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"Street"}));
}

TEST_F(SceneManagerTest, LastRequestOfAFrameWins) {
    SceneManager::LoadScene("Shop");
    SceneManager::LoadScene("Street");
    EXPECT_TRUE(world.Scenes().HasPendingLoad());
    Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Street"}));
    EXPECT_FALSE(world.Scenes().HasPendingLoad());
    // A second frame shows that the request was used up: a leftover one would load Street again
    // and make the size 2.
    Frames(1);
    EXPECT_EQ(loaded.size(), 1u);
}

}  // namespace
}  // namespace tt::test
