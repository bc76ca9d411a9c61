// BootStore: starts the store in a world as the game does - the start-up
// scene, then half a second of play while it loads the saved floor and
// spawns the player - and answers the player (null if she did not appear).
// The key-value store and any saved game are the caller's to set first.
#pragma once
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "support/find_player.h"

namespace tt::test {

inline constexpr float STORE_BOOT_SECONDS = 0.5f;

inline GameObject* BootStore(World& world) {
    SceneManager::LoadScene("Startup");
    Loop::RunSeconds(world, STORE_BOOT_SECONDS);
    return FindPlayer(world);
}

}  // namespace tt::test
