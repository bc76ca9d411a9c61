// GameStarter: the start-up scene's entry point. On its first frame it
// enables the managers that wait disabled in the start-up scene (the level
// manager, then the staff service) and loads the level the player was last
// on. Lives in the start-up scene only; Start phase.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"

namespace tt {

class GameStarter : public Component {
public:
    TT_COMPONENT(GameStarter)

    void Start() override;

    // Raised on the first frame once the managers are enabled, before the level loads.
    static Event<>& OnManagersEnabled();
};

// Deactivates its object whenever a level has loaded (for things that must not
// outlive the level they were shown for).
class CloseOnLevelChange : public Component {
public:
    TT_COMPONENT(CloseOnLevelChange)
    void OnEnable() override;
    void Hide();
};

}  // namespace tt
