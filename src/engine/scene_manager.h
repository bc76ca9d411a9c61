// SceneManager: swaps the loaded scene. LoadScene(name) only asks; the swap
// runs at the end of the frame (phase 7, ApplyPending): the new scene file
// "Scenes/<name>" is read and checked first, so a missing or broken scene
// keeps the current one (with error lines); then every root object of the
// current scene is destroyed, the World's scene number moves on, the new
// scene's objects are built and activated, and sceneLoaded is raised.
// Persistent objects (GameObject::DontDestroyOnLoad) survive. Owned by the
// World; LoadScene may be called from any phase.
#pragma once
#include <string>
#include <string_view>

#include "engine/event.h"

namespace tt {

class SceneManager {
public:
    // On the current World. The last request of a frame wins.
    static void LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();

    void RequestLoad(std::string_view name);
    bool HasPendingLoad() const { return hasPending; }
    const std::string& activeSceneName() const { return activeName; }

    // Raised with the scene's name once its objects are built and active.
    Event<const std::string&> sceneLoaded;

    // End of frame (engine/loop): performs the requested switch, if any.
    void ApplyPending();

private:
    std::string activeName;
    std::string pendingName;
    bool hasPending = false;
};

}  // namespace tt
