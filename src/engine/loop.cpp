/*
 * Advances the world by one frame: it updates the clocks first, then runs every phase against
 * them. Real time is clamped and scaled, and the scaled part feeds an accumulator that decides how
 * many fixed steps run. The Run helpers just repeat Frame.
 */
#include "engine/loop.h"

#include <algorithm>

#include "engine/app_events.h"
#include "engine/input.h"
#include "engine/nav_system.h"
#include "engine/physics_world.h"
#include "engine/routine_scheduler.h"
#include "engine/scene_manager.h"
#include "engine/tween_manager.h"
#include "engine/ui_system.h"
#include "engine/world.h"

namespace tt {

void Loop::Frame(World& w, float unscaledDt) {
    TimeState& t = w.time;
    // A negative duration becomes 0, and a long stall is cut so it cannot demand a flood of fixed
    // steps.
    unscaledDt = std::clamp(unscaledDt, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    t.deltaTime = unscaledDt * t.timeScale;
    t.time += t.deltaTime;
    // The first frame seeds the average; after that each frame weighs a fifth.
    t.smoothDeltaTime =
        t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    ++t.frameCount;

    // 1. app events and input
    w.App().DispatchPending();
    w.Input().BeginFrame();
    w.Ui().DispatchInput(w.Input());

    // 2. fixed steps
    w.RunPendingStarts();
    t.fixedAccumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // With a 0.02 step, 0.05 accumulated runs two steps and carries 0.01 over. The 1e-9 keeps
    // rounding from delaying a step that is due.
    while (t.fixedAccumulator + 1e-9 >= step) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        w.Nav().SyncDirty();
        w.Physics().FixedStep();
        w.RunFixedUpdates();
        t.inFixedStep = false;
        // Components added during this step get Start before the next step's FixedUpdate.
        w.RunPendingStarts();
    }

    // 3. Update
    w.RunPendingStarts();
    w.RunUpdates();
    // 4. routines
    w.Routines().RunDue();
    // 5. tweens
    w.Tweens().Update(t.deltaTime, t.unscaledDeltaTime);
    // 6. LateUpdate
    w.RunLateUpdates();
    // 7. end of frame
    w.Routines().RunEndOfFrame();
    w.FlushDestroyed();
    w.Scenes().ApplyPending();
    // Repeated so that anything the scene switch marks for destruction goes this frame too.
    w.FlushDestroyed();
}

void Loop::RunFrames(World& w, int frames, float step) {
    for (int i = 0; i < frames; ++i) Frame(w, step);
}

void Loop::RunSeconds(World& w, float seconds, float step) {
    // Measured in scaled time: at timeScale 0.5, one second takes about 120 frames of 1/60 s.
    double end = w.time.time + seconds - 1e-6;
    while (w.time.time < end) Frame(w, step);
}

}  // namespace tt
