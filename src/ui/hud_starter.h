// HudStarter: brings the screen panels into the game. On its first frame it
// shows the gameplay panel; before every level scene is replaced it puts up
// the scene-switch cover, which takes itself away once the level has loaded;
// a save the device refused is said on screen.
// Sits on the persistent main canvas object of the start-up scene; main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class HudStarter : public Component {
public:
    TT_COMPONENT(HudStarter)
    static constexpr const char* SAVE_REFUSED_MESSAGE = "Not saved: storage full";
    void Awake() override;
    void Start() override;
};

}  // namespace tt
