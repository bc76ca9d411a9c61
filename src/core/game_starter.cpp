#include "core/game_starter.h"

#include "core/level_manager.h"
#include "engine/game_object.h"

namespace tt {

TT_REGISTER_COMPONENT(GameStarter)
TT_REGISTER_COMPONENT(CloseOnLevelChange)

Event<>& GameStarter::OnManagersEnabled() {
    static Event<> e;
    return e;
}

void GameStarter::Start() {
    LevelManager* levels = FindObjectOfType<LevelManager>(true);
    if (!levels) levels = LevelManager::Instance();
    levels->SetEnabled(true);
    OnManagersEnabled().Invoke();
    levels->LoadLevel(-1);
}

void CloseOnLevelChange::OnEnable() {
    Listen(LevelManager::Instance()->LevelLoaded, [this] { Hide(); });
}

void CloseOnLevelChange::Hide() { gameObject()->SetActive(false); }

}  // namespace tt
