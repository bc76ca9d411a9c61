// Game start-up shared by every front end: checks the configuration and that
// every scene the game loads exists (a game that cannot run refuses to start,
// with the reason, instead of running an empty world), reads the local remote
// configuration, and asks for the start-up scene, whose starter loads the
// saved level. Call once, right after the World is created.
#pragma once
#include <string>

#include "core/level_collection.h"

namespace tt::app {

constexpr const char* STARTUP_SCENE = LevelCollection::STARTUP_SCENE;
// What a second copy of the game on a save folder says before it exits with 2.
constexpr const char* SAVE_DIR_IN_USE =
    "another copy of the game is running on this save folder; quit it first or pass another --save-dir";

// saveDir may be empty (no remote-config.json then). False with error filled
// when the game cannot start.
bool BootGame(const std::string& saveDir, std::string& error);

}  // namespace tt::app
