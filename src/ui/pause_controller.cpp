/*
 * Toggles the pause on Escape and keeps the time scale, the cover and the app's pause events in
 * step with isPaused.
 */
#include "ui/pause_controller.h"

#include "engine/app_events.h"
#include "engine/blueprint.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(PauseController)

void PauseController::Update() {
    if (World::Current().Input().GetKeyDown(Key::Escape)) SetPaused(!isPaused);
}

void PauseController::SetPaused(bool paused) {
    // A second pause would store the stopped scale of 0 as the one to return to.
    if (paused == isPaused) return;
    isPaused = paused;
    if (paused) {
        timeScaleBefore = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        if (!cover)
            if (const Blueprint* bp = Resources::Load<Blueprint>(COVER_PATH))
                cover = Instantiate(bp, transform());
        if (GameObject* c = cover.Get()) {
            c->SetActive(true);
            c->transform()->SetAsLastSibling();
        }
        World::Current().App().Raise(AppEventKind::Paused);
    } else {
        // A saved 0.5 comes back as 0.5; a saved 0, from time already stopped at the pause,
        // becomes 1.
        Time::SetTimeScale(timeScaleBefore > 0.0f ? timeScaleBefore : 1.0f);
        if (GameObject* c = cover.Get()) c->SetActive(false);
        World::Current().App().Raise(AppEventKind::Resumed);
    }
}

}  // namespace tt
