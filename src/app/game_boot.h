// Game start-up shared by every front end: checks the configuration (a game
// that cannot run refuses to start, with the reason), reads the local remote
// configuration, and asks for the start-up scene, whose starter loads the
// saved level. Call once, right after the World is created.
#pragma once
#include <string>

namespace tt::app {

constexpr const char* STARTUP_SCENE = "Startup";

// saveDir may be empty (no remote-config.json then). False with error filled
// when the game cannot start.
bool BootGame(const std::string& saveDir, std::string& error);

}  // namespace tt::app
