#include "app/headless_app.h"

#include "app/game_boot.h"
#include "engine/app_events.h"
#include "engine/log.h"
#include "engine/file_key_value_store.h"
#include "engine/key_value_store.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace tt::app {

int RunHeadless(const Options& o) {
    Random::Seed(o.seed);
    if (!o.assetDir.empty()) Resources::SetAssetRoot(o.assetDir);
    const std::string saveDir = FileKeyValueStore::ResolveSaveDir(o.saveDir);
    FileKeyValueStore store(saveDir);
    KeyValueStore::SetCurrent(&store);
    int status = 0;
    {
        World world;
        std::string error;
        if (!BootGame(saveDir, error)) {
            Log::Error("threadtill: cannot start: {}", error);
            KeyValueStore::SetCurrent(nullptr);
            return 1;
        }
        long frames = o.frames >= 0 ? o.frames : 600;
        if (o.minutes >= 0) frames = static_cast<long>(o.minutes * 60.0 * 60.0);
        Loop::RunFrames(world, static_cast<int>(frames));
        // Reaching the end is a quit, exactly like closing the window.
        world.App().DeliverNow(AppEventKind::Quit);
    }
    // Whatever the game left unsaved goes to disk before the store goes away.
    if (!store.Flush()) status = 1;
    KeyValueStore::SetCurrent(nullptr);
    return status;
}

}  // namespace tt::app
