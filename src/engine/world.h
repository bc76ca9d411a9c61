// World: the engine's whole state for one run (or one test): every object and
// component in creation order, the clock, and the subsystems the frame loop
// drives (routines, tweens, physics, navigation, UI, scenes, app events,
// input). Exactly one World is current; tests create their own. The frame
// order itself lives in engine/loop.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/time.h"

namespace tt {

class GameObject;
class Component;
class Transform;
class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class NavSystem;
class UiSystem;
class SceneManager;
class AppEvents;
class InputState;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    // True while the world is being destroyed: every object goes, in no
    // particular order, so a carrier may outlive what it carried.
    bool TearingDown() const { return tearingDown; }
    // True while the scene left behind by a level change is destroyed: its
    // objects go in no particular order either (a customer after the shirt
    // she carried), so that is no fault of theirs.
    bool UnloadingScene() const { return unloadingScene; }
    void SetUnloadingScene(bool value) { unloadingScene = value; }
    bool DestroyingInBulk() const { return tearingDown || unloadingScene; }

    GameObject* CreateGameObject(std::string_view name, Transform* parent);

    // Live and dying objects and components in creation order (no gaps).
    const std::vector<Component*>& AllComponents() const;
    const std::vector<GameObject*>& AllObjects() const;
    std::size_t LiveObjectCount() const;

    // Unique per World in this process (static services notice a new World by it).
    std::uint64_t Id() const { return worldId; }

    TimeState time;
    // The scene new root objects join (see SceneManager).
    int currentScene = 1;

    RoutineScheduler& Routines() { return *routines; }
    TweenManager& Tweens() { return *tweens; }
    PhysicsWorld& Physics() { return *physics; }
    NavSystem& Nav() { return *nav; }
    UiSystem& Ui() { return *ui; }
    SceneManager& Scenes() { return *scenes; }
    AppEvents& App() { return *app; }
    InputState& Input() { return *input; }

    // Frame phases (called by engine/loop in its documented order).
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    // Destroys every root object of a scene (deferred to FlushDestroyed).
    void DestroyScene(int sceneId);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool objectDeactivated);
    void QueueDestroy(Object* obj);
    void MarkSubtreePending(GameObject* go);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void DestroyEverything();
    void Unregister(GameObject* go);
    void Unregister(Component* c);
    void CompactRegistry() const;
    void CompactHookLists();
    void RunHook(int hook);

    // Destruction leaves gaps (null) that are closed when someone reads the
    // whole list, or once they make up a quarter of a hook list: leaving
    // costs what the leaver owns, not a pass over the world.
    mutable std::vector<GameObject*> objects;
    mutable std::vector<Component*> components;
    mutable std::size_t registryGaps = 0;
    // Components whose type has that per-frame hook, in creation order.
    std::vector<Component*> hookLists[3];
    std::size_t hookGaps = 0;
    // Enabled components waiting for their Start.
    std::vector<Component*> pendingStartList;
    std::vector<Component*> startingBuffer;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Ref<Object>> destroyingBuffer;
    std::vector<GameObject*> doomedBuffer;

    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<NavSystem> nav;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<AppEvents> app;
    std::unique_ptr<InputState> input;
    World* previous = nullptr;
    std::uint64_t worldId = 0;
    bool tearingDown = false;
    bool unloadingScene = false;
};

}  // namespace tt
