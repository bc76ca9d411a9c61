// The debug test scene and its throw-away components: the scene loads clean
// with each component holding its part; the walker's held-key table (S over
// W, D over A, the vertical velocity kept, speed applied) and a real walk;
// the test button's handler attached once; a component without its part
// says so in one line.
#include <gtest/gtest.h>

#include "debug/show_panel_test.h"
#include "debug/temp_character_controller.h"
#include "debug/test_pathfinding.h"
#include "engine/component_factory.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/path_follower.h"
#include "engine/rigidbody.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "harness.h"

namespace tt::test {
namespace {

class TestComponentsTest : public EngineTest {
protected:
    void LoadTestScene() {
        SceneManager::LoadScene("DebugTest");
        // Two frames give the components time to find their parts before a test reads them.
        Frames(2);
    }
    // Lets go of all four keys first, so the list given is the complete set held down and an empty
    // list releases everything.
    void Hold(std::initializer_list<Key> keys) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D}) world.Input().SetKey(k, false);
        for (Key k : keys) world.Input().SetKey(k, true);
    }
};

TEST_F(TestComponentsTest, TheTestSceneLoadsCleanAndEachComponentHoldsItsPart) {
    LoadTestScene();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "DebugTest");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    auto* walker = FindObjectOfType<TempCharacterController>();
    auto* marker = FindObjectOfType<TestPathfinding>();
    auto* test = FindObjectOfType<ShowPanelTest>();
    // The checks below read through all three pointers, so one missing component has to end the
    // test here.
    ASSERT_TRUE(walker && marker && test);
    // Compares addresses: the walker must hold the body on its own object, not just some Rigidbody
    // in the scene.
    EXPECT_EQ(walker->rb.Get(), walker->gameObject()->GetComponent<Rigidbody>());
    EXPECT_EQ(marker->agent.Get(), marker->gameObject()->GetComponent<PathFollower>());
    EXPECT_EQ(test->testButton.Get(), test->gameObject()->GetComponent<Button>());
    EXPECT_EQ(test->popupType, PopupType::HRBuyStaffPanel);
}

TEST_F(TestComponentsTest, HeldKeysSetTheBodysVelocityAndKeepItsVerticalPart) {
    LoadTestScene();
    auto* walker = FindObjectOfType<TempCharacterController>();
    ASSERT_NE(walker, nullptr);
    Rigidbody* body = walker->rb.Get();
    ASSERT_NE(body, nullptr);
    walker->speed = 2.0f;
    // Opposite keys do not cancel out: S beats W and D beats A. Diagonals are not shortened, so W
    // with D gives 2 on both axes, about 2.8 in length. The pairs are not symmetric either: W with
    // A expects no sideways part, while A with S expects both.
    const struct {
        std::initializer_list<Key> keys;
        float x, z;
    } cases[] = {
        {{}, 0, 0},
        {{Key::W}, 0, 2},
        {{Key::A}, -2, 0},
        {{Key::S}, 0, -2},
        {{Key::D}, 2, 0},
        {{Key::W, Key::S}, 0, -2},
        {{Key::W, Key::A}, 0, 2},
        {{Key::W, Key::D}, 2, 2},
        {{Key::A, Key::D}, 2, 0},
        {{Key::A, Key::S}, -2, -2},
    };
    for (const auto& c : cases) {
        Hold(c.keys);
        // 9 matches none of the expected x or z values, so a part that Update failed to write
        // would show. The 3 is the vertical speed that it has to leave alone.
        body->SetVelocity(Vec3(9.0f, 3.0f, 9.0f));
        // Called directly instead of running a frame, so no physics step can alter the velocity
        // before it is read.
        walker->Update();
        EXPECT_FLOAT_EQ(body->velocity().x, c.x) << c.keys.size();
        EXPECT_FLOAT_EQ(body->velocity().y, 3.0f) << "the vertical velocity stays";
        EXPECT_FLOAT_EQ(body->velocity().z, c.z) << c.keys.size();
    }

    // From here on the walk runs through real frames: 2 units a second for one second should move
    // her about 2 along x. The tolerance of 0.1 leaves room for a frame more or less.
    body->SetVelocity(Vec3(0.0f));
    const Vec3 from = walker->transform()->Position();
    Hold({Key::D});
    Seconds(1.0f);
    Hold({});
    // The keys are read during a frame, so the release needs one to reach the body.
    Frames(2);
    const Vec3 moved = walker->transform()->Position() - from;
    EXPECT_NEAR(moved.x, 2.0f, 0.1f) << "a second of D at speed 2";
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f) << "letting go stops it";
}

TEST_F(TestComponentsTest, TheTestButtonReachesItsHandlerOncePerClick) {
    LoadTestScene();
    auto* test = FindObjectOfType<ShowPanelTest>();
    ASSERT_NE(test, nullptr);
    Button* button = test->testButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Click());
    // Switching off and on runs the component's enabling a second time. A handler attached twice
    // would make the next click count double, giving 3 clicks in all instead of 2.
    test->gameObject()->SetActive(false);
    test->gameObject()->SetActive(true);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(test->Clicks(), 2) << "switching the object off and on attaches nothing twice";
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "the HRBuyStaffPanel test button was clicked"));
}

TEST_F(TestComponentsTest, AComponentWithoutItsPartSaysSoInOneLine) {
    // Each component is built by its type name on an object that has nothing else, and the log
    // line has to name the component, the object and the missing part.
    const struct {
        const char* type;
        const char* line;
    } cases[] = {
        {"TempCharacterController", "TempCharacterController on 'Bare': no Rigidbody on its object"},
        {"TestPathfinding", "TestPathfinding on 'Bare': no PathFollower on its object"},
        {"ShowPanelTest", "ShowPanelTest on 'Bare': no Button on its object"},
    };
    for (const auto& c : cases) {
        // Errors are counted per case, so the line from the previous component has to go first.
        Log::Clear();
        GameObject* go = GameObject::Create("Bare");
        ASSERT_NE(go->AddComponentInstance(ComponentFactory::Make(c.type)), nullptr) << c.type;
        // Several frames with exactly one error show that the message is given once and not again
        // on each frame.
        Frames(3);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1) << c.type;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.line)) << c.type;
        // The next case makes another object called 'Bare', so this one goes first, and the frame
        // lets its removal finish.
        Object::Destroy(go);
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test
