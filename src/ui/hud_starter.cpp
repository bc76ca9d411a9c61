#include "ui/hud_starter.h"

#include "core/data_service.h"
#include "core/level_manager.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"
#include "ui/warning_text.h"

namespace tt {

TT_REGISTER_COMPONENT(HudStarter)

void HudStarter::Awake() {
    // Subscribed before the starter's first level load, and for the whole run.
    LevelManager::Instance()->BeforeLevelLoad.Subscribe(this, [] {
        PanelData data;
        PanelManager::Instance()->Show(PopupType::SwitchScenePanel, &data);
    });
    // A refused write (a browser's storage full) is said on screen each time;
    // the last good save stays and play goes on.
    DataService::WriteRefused().Subscribe(this, [] {
        WarningText::ShowWarning(WarningTextType::DefaultWarning, SAVE_REFUSED_MESSAGE, 125.0f, true, 125.0f,
                                 3.0f, 3.0f);
    });
}

void HudStarter::Start() {
    PanelData data;
    PanelManager::Instance()->Show(PopupType::GamePlayPanel, &data);
}

}  // namespace tt
