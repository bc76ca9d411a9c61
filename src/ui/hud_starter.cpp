#include "ui/hud_starter.h"

#include "core/level_manager.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(HudStarter)

void HudStarter::Awake() {
    // Subscribed before the starter's first level load, and for the whole run.
    LevelManager::Instance()->BeforeLevelLoad.Subscribe(this, [] {
        PanelData data;
        PanelManager::Instance()->Show(PopupType::SwitchScenePanel, &data);
    });
}

void HudStarter::Start() {
    PanelData data;
    PanelManager::Instance()->Show(PopupType::GamePlayPanel, &data);
}

}  // namespace tt
