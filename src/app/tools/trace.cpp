#include "app/tools/trace.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt::app {

void TracePlayer(World& world, int everyFrames) {
    if (everyFrames <= 0 || world.time.frameCount % everyFrames != 0) return;
    for (GameObject* go : world.AllObjects()) {
        if (go && go->activeInHierarchy() && go->CompareTag("Player")) {
            Vec3 p = go->transform()->Position();
            std::printf("trace: player %.3f %.3f %.3f\n", p.x, p.y, p.z);
            std::fflush(stdout);
            return;
        }
    }
    std::printf("trace: no player\n");
    std::fflush(stdout);
}

}  // namespace tt::app
