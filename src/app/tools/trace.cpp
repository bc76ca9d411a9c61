#include "app/tools/trace.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt::app {

void TracePlayer(World& world, int everyFrames) {
    if (everyFrames <= 0 || world.time.frameCount % everyFrames != 0) return;
    GameObject* player = nullptr;
    int players = 0;
    for (GameObject* go : world.AllObjects())
        if (go && go->activeInHierarchy() && go->CompareTag("Player")) {
            if (!player) player = go;
            ++players;
        }
    if (!player) {
        std::printf("trace: no player\n");
    } else {
        // The game time lets a reader tell a walk from a jump; more than one
        // active player would make the lines hop between them.
        const Vec3 p = player->transform()->Position();
        std::printf("trace: player %.3f %.3f %.3f t=%.3f players=%d\n", p.x, p.y, p.z, world.time.time,
                    players);
    }
    std::fflush(stdout);
}

}  // namespace tt::app
