#include "app/game_boot.h"

#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "core/remote_config_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "presentation/audio_service.h"

namespace tt::app {

bool BootGame(const std::string& saveDir, std::string& error) {
    if (!ConfigurationService::Validate(error)) return false;
    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    if (!levels) {
        error = Resources::FileNameOf(LevelCollection::PATH) + ": the level collection is missing or broken";
        return false;
    }
    if (std::string missing = levels->MissingStartScene(); !missing.empty()) {
        error = Resources::FileNameOf(LevelCollection::PATH) + ": " + missing;
        return false;
    }
    // A later floor without its scene: the game goes on and the stairs to it stay closed.
    if (std::string missing = levels->MissingScene(); !missing.empty())
        Log::Error("{}: {}; the stairs to that floor stay closed",
                   Resources::FileNameOf(LevelCollection::PATH), missing);
    if (!CollectableObjectService::Validate(error)) return false;
    if (!saveDir.empty()) RemoteConfigStore::LoadFile(saveDir + "/" + RemoteConfigManager::FILE_NAME);
    // Sound settings load before the first scene plays anything.
    AudioService::Initialize();
    SceneManager::LoadScene(STARTUP_SCENE);
    return true;
}

}  // namespace tt::app
