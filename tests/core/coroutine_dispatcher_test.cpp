/*
 * Hands counting lambdas to CoroutineDispatcher and steps the engine frame by frame to see when,
 * and whether, they run. The tests rest on a fixed 60 frames a second, so 0.5 s is 30 frames and
 * 0.1 s is 6; another step would break the exact counts. The same timing is used to destroy an
 * action's owner before or during its due frame, to drop the scene, to shut the dispatcher down
 * and to switch objects on or off later.
 */
#include "core/coroutine_dispatcher.h"

#include "core/common_coroutines.h"
#include "engine/routine_scheduler.h"
#include "harness.h"

namespace tt::test {
namespace {

class CoroutineDispatcherTest : public EngineTest {
protected:
    // Frames until the counter moves (or the horizon passes); -1 if it never did.
    int FramesUntilRun(const int& counter, int horizon = 200) {
        // Looks for a change and not for a value, so the counter need not start at zero. The
        // result counts from 1: an action that runs in the very next frame gives 1.
        const int before = counter;
        for (int i = 1; i <= horizon; ++i) {
            Frames(1);
            if (counter != before) return i;
        }
        return -1;
    }
};

TEST_F(CoroutineDispatcherTest, DelayedActionsRunAfterTheirDelayNeverWithinTheCall) {
    struct Case {
        float delaySeconds;
        bool argumentsSwapped;  // ExecuteWithDelay takes the delay first
        int expectedFrames;
    };
    // Both ways of calling must agree. A delay of 0.5 s takes 30 frames, while zero and negative
    // delays still wait for the next frame.
    const Case cases[] = {
        {0.0f, false, 1}, {0.0f, true, 1}, {0.5f, false, 30}, {0.5f, true, 30}, {-2.0f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delaySeconds);
        int runs = 0;
        if (c.argumentsSwapped)
            CoroutineDispatcher::ExecuteWithDelay(c.delaySeconds, [&runs] { ++runs; });
        else
            CoroutineDispatcher::StartCoroutine([&runs] { ++runs; }, c.delaySeconds);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(FramesUntilRun(runs), c.expectedFrames);
        // Longer than the longest delay of 30 frames, so an action that wrongly repeated would
        // show up as a second run.
        Frames(40);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(CoroutineDispatcherTest, ActionsBoundToAnOwnerRunOnlyWhileTheOwnerLives) {
    enum class Fate {
        Survives,
        DestroyedBefore,
        DestroyedInTheDueFrame,
        ComponentOwnerDestroyed,
        ObjectOfComponentOwnerDestroyedInTheDueFrame,
        ParentDestroyedInTheDueFrame,
        NullOwner
    };
    struct Case {
        Fate fate;
        bool expectRun;
    };
    const Case cases[] = {{Fate::Survives, true},
                          {Fate::DestroyedBefore, false},
                          {Fate::DestroyedInTheDueFrame, false},
                          {Fate::ComponentOwnerDestroyed, false},
                          {Fate::ObjectOfComponentOwnerDestroyedInTheDueFrame, false},
                          {Fate::ParentDestroyedInTheDueFrame, false},
                          {Fate::NullOwner, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fate));
        GameObject* shelf = GameObject::Create("shelf");
        GameObject* level = GameObject::Create("level");
        Component* part = shelf->AddComponent<Component>();
        // The raw pointers cannot tell whether their objects still exist. These references test
        // false once the object is destroyed, which the clean-up at the end of the loop relies on.
        Ref<GameObject> shelfRef = shelf, levelRef = level;
        if (c.fate == Fate::ParentDestroyedInTheDueFrame) shelf->transform()->SetParent(level->transform());
        Object* owner = shelf;
        if (c.fate == Fate::ComponentOwnerDestroyed ||
            c.fate == Fate::ObjectOfComponentOwnerDestroyedInTheDueFrame)
            owner = part;
        // Passing null as the owner is not the same as leaving the argument out: it counts as an
        // owner that is already gone, so the action does not run.
        if (c.fate == Fate::NullOwner) owner = nullptr;
        int runs = 0;
        CoroutineDispatcher::ExecuteWithDelay(
            0.1f, [&runs] { ++runs; }, owner);
        Frames(2);
        if (c.fate == Fate::DestroyedBefore) Object::Destroy(shelf);
        // The shelf itself lives on here; losing the owning component is enough to cancel the
        // action.
        if (c.fate == Fate::ComponentOwnerDestroyed) Object::Destroy(part);
        Frames(3);  // frame 5: the action is due in frame 6
        // Destroyed during the due frame: still in memory, already on its way out.
        if (c.fate == Fate::DestroyedInTheDueFrame ||
            c.fate == Fate::ObjectOfComponentOwnerDestroyedInTheDueFrame)
            Object::Destroy(shelf);
        // The owner is not destroyed directly but goes with its parent, and that must cancel the
        // action in the same frame too.
        if (c.fate == Fate::ParentDestroyedInTheDueFrame) Object::Destroy(level);
        // Covers the due frame 6 and four more, so an action that was merely late would still be
        // counted.
        Frames(5);
        EXPECT_EQ(runs, c.expectRun ? 1 : 0);
        // Fates differ in what they leave behind, so just the survivors are destroyed. The frame
        // after that completes it before the next case creates objects of the same names.
        if (shelfRef) Object::Destroy(shelfRef.Get());
        if (levelRef) Object::Destroy(levelRef.Get());
        Frames(1);
    }
}

TEST_F(CoroutineDispatcherTest, TheDispatcherIsPersistentAndCanBeStoppedOrShutDown) {
    int kept = 0, stopped = 0, shut = 0;
    CoroutineDispatcher::ExecuteWithDelay(0.5f, [&kept] { ++kept; });
    Coroutine stop = CoroutineDispatcher::ExecuteWithDelay(0.5f, [&stopped] { ++stopped; });
    CoroutineDispatcher* context = CoroutineDispatcher::Context();
    EXPECT_EQ(context->name(), "CoroutineDispatcher");
    EXPECT_EQ(context->gameObject()->Scene(), GameObject::PERSISTENT_SCENE);

    // Removes the scene while both actions are waiting. The dispatcher lives in the persistent
    // scene, so its routines go on and the handle can still be used to stop one.
    world.DestroyScene(world.currentScene);
    CoroutineDispatcher::StopCoroutine(stop);
    Frames(40);
    EXPECT_EQ(kept, 1) << "scene loads do not cancel dispatched actions";
    EXPECT_EQ(stopped, 0);
    // The same object as before, not a new one created on demand after the scene went.
    EXPECT_EQ(CoroutineDispatcher::Context(), context);

    CoroutineDispatcher::ExecuteWithDelay(0.1f, [&shut] { ++shut; });
    CoroutineDispatcher::ShutDown();
    // Well past the 6 frames of the 0.1 s delay, so the action was cancelled and not just delayed.
    Frames(20);
    EXPECT_EQ(shut, 0);
    EXPECT_EQ(world.Routines().CountOwnedBy(context), 0u);
}

TEST_F(CoroutineDispatcherTest, SetActivateDelayTogglesTheObjectLaterAndIgnoresAGoneOne) {
    GameObject* door = GameObject::Create("door");
    GameObject* gone = GameObject::Create("gone");
    CoroutineDispatcher::StartCoroutine(CommonCoroutines::SetActivateDelay(door, false, 0.5f));
    CoroutineDispatcher::StartCoroutine(CommonCoroutines::SetActivateDelay(gone, false, 0.5f));
    // Destroyed after its routine has started, so the routine has to notice by itself that its
    // object is gone when the delay ends.
    Object::Destroy(gone);
    // One frame short of the 30 that 0.5 s takes; the next one must make the switch.
    Frames(29);
    EXPECT_TRUE(door->activeSelf());
    Frames(1);
    EXPECT_FALSE(door->activeSelf());
    // Even with no delay the object is not switched within the call but in the next frame.
    CoroutineDispatcher::StartCoroutine(CommonCoroutines::SetActivateDelay(door, true, 0.0f));
    EXPECT_FALSE(door->activeSelf());
    Frames(1);
    EXPECT_TRUE(door->activeSelf());
}

}  // namespace
}  // namespace tt::test
