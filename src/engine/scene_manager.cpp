/*
 * Turns a scene request into a stored name and flag, which ApplyPending consumes in one later
 * call. Loading and planning come before the old scene is touched; after that point there is no
 * early return.
 */
#include "engine/scene_manager.h"

#include "engine/blueprint.h"
#include "engine/blueprint_builder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace tt {

void SceneManager::LoadScene(std::string_view name) {
    World::Current().Scenes().RequestLoad(name);
}

const std::string& SceneManager::ActiveSceneName() {
    return World::Current().Scenes().activeSceneName();
}

void SceneManager::RequestLoad(std::string_view name) {
    pendingName = name;
    hasPending = true;
}

void SceneManager::ApplyPending() {
    if (!hasPending) return;
    // Cleared before any work, so a failed load is not retried, and a request made while the new
    // scene activates stays pending for the next call.
    hasPending = false;
    std::string name = std::move(pendingName);
    pendingName.clear();

    const Blueprint* scene = Resources::Load<Blueprint>("Scenes/" + name);
    if (!scene) {
        Log::Error("LoadScene: no scene '{}'; '{}' stays loaded", name, activeName);
        return;
    }
    BlueprintBuilder builder;
    if (!builder.PlanScene(*scene)) {
        builder.LogProblems("LoadScene '" + name + "'");
        return;
    }
    World& world = World::Current();
    world.SetUnloadingScene(true);
    world.DestroyScene(world.currentScene);
    // The old scene is gone before the new one wakes, so lookups in Awake find only the new objects.
    world.FlushDestroyed();
    world.SetUnloadingScene(false);
    ++world.currentScene;
    builder.Create(nullptr);
    // Set before Activate and sceneLoaded, so code run by either already reads the new name.
    activeName = name;
    builder.Activate();
    sceneLoaded.Invoke(activeName);
}

}  // namespace tt
