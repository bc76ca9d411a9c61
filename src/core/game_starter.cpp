#include "core/game_starter.h"

#include <string_view>

#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace tt {

namespace {

// The managers after the level manager that wait disabled in the start-up
// scene, in the order they are enabled. Found by type name: they live in
// subsystems built on this one.
constexpr std::string_view LATER_MANAGERS[] = {"StaffService", "SmartlookStarter"};

void EnableManager(std::string_view typeName) {
    for (Component* c : World::Current().AllComponents())
        if (c && c->TypeName() == typeName) {
            c->SetEnabled(true);
            return;
        }
}

}  // namespace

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
    for (std::string_view manager : LATER_MANAGERS) EnableManager(manager);
    OnManagersEnabled().Invoke();
    levels->LoadLevel(-1);
}

void CloseOnLevelChange::OnEnable() {
    Listen(LevelManager::Instance()->LevelLoaded, [this] { Hide(); });
}

void CloseOnLevelChange::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace tt
