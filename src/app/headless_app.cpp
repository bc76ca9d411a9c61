#include "app/headless_app.h"

#include "engine/app_events.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/world.h"

namespace tt::app {

int RunHeadless(const Options& o) {
    Random::Seed(o.seed);
    World world;
    long frames = o.frames >= 0 ? o.frames : 600;
    if (o.minutes >= 0) frames = static_cast<long>(o.minutes * 60.0 * 60.0);
    Loop::RunFrames(world, static_cast<int>(frames));
    // Reaching the end is a quit, exactly like closing the window.
    world.App().DeliverNow(AppEventKind::Quit);
    return 0;
}

}  // namespace tt::app
