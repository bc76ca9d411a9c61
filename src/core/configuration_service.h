// ConfigurationService: the shared tuning asset, loaded on first read and
// kept for the run. A missing or broken asset logs its error and leaves the
// built-in defaults, so readers always get a record; Validate() says whether
// the game can start with it (start-up refuses an invalid one). Static; main thread.
#pragma once
#include <string>

#include "core/game_configurations.h"

namespace tt {

class ConfigurationService {
public:
    static constexpr const char* PATH = "Configurations/GameConfigurations";

    static const GameConfigurations& Configurations();
    // Tests and the debug menu may adjust values in place.
    static GameConfigurations& Mutable();
    static bool IsLoaded();
    // False (with the reason) when the configuration cannot run the game.
    static bool Validate(std::string& reason);
    // Forget the loaded record (tests; Resources::ClearCache drops the asset itself).
    static void ResetForTests();
};

}  // namespace tt
