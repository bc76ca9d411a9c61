// PauseController: Escape (or a call) pauses the game - scaled time stops,
// the pause cover ("UI/PauseCover") shows over everything and the app's
// pause event goes out so stations refresh their records - and resumes it.
// Lives on the persistent main canvas; Update phase.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class PauseController : public Component {
public:
    TT_COMPONENT(PauseController)
    static constexpr const char* COVER_PATH = "UI/PauseCover";

    void Update() override;
    void SetPaused(bool paused);
    bool IsPaused() const { return isPaused; }

private:
    Ref<GameObject> cover;
    bool isPaused = false;
    float timeScaleBefore = 1.0f;
};

}  // namespace tt
