// FindPlayer: the player of a world, found as the game's own lookups find her
// - the first active object tagged "Player" - or null while none is
// spawned. Shared by the tests and benchmarks that play the real floors.
#pragma once
#include "engine/game_object.h"
#include "engine/world.h"

namespace tt::test {

inline GameObject* FindPlayer(World& world) {
    for (GameObject* go : world.AllObjects())
        if (go && go->activeInHierarchy() && go->CompareTag("Player")) return go;
    return nullptr;
}

}  // namespace tt::test
