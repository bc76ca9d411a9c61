// PanelManager: shows and hides the screen panels. Each panel type is built
// once from its blueprint under "Panels/", placed under the main canvas (a
// later-built panel draws above the earlier ones) and reused for the run.
// Panels are independent: showing one never hides or re-orders another.
// Persistent manager; main thread, any frame phase.
#pragma once
#include <map>
#include <set>

#include "core/singleton.h"
#include "core/ui_types.h"
#include "engine/event.h"
#include "engine/object.h"

namespace tt {

class BasePanel;
class GamePlayPanel;
class Joystick;
class PanelData;
class Transform;

using PanelEvent = Event<PopupType>;

class PanelManager : public Singleton<PanelManager> {
public:
    TT_SINGLETON(PanelManager)
    static constexpr const char* PREFAB_PATH_PREFIX = "Panels/";

    PanelEvent OnPanelShowed;
    PanelEvent OnPanelHidden;

    // The main canvas's transform; a bare one is made when the scene has none.
    Transform* PanelCanvas();
    // The scene's gameplay panel, without showing it.
    tt::GamePlayPanel* GamePlayPanel();

    // Null (and a log line) when the blueprint is missing or is not a panel.
    BasePanel* Show(PopupType type, PanelData* data);
    // Null when the type has no usable panel. A type whose blueprint is
    // missing or broken is logged once and not looked up again this run.
    BasePanel* GetPopup(PopupType type);
    // Whether Show(type) gives a panel; builds it (hidden) on first call.
    bool CanShow(PopupType type) { return GetPopup(type) != nullptr; }
    void Hide(PopupType type);
    void Hide(BasePanel* panel);
    // Every shown panel hides; they stay in the shown set.
    void HideAllPanel();
    bool IsPanelShowed(PopupType type, bool checkStillShowing) const;
    // Shows the gameplay panel first when it is not in the shown set.
    tt::GamePlayPanel* GetGamePlayPanel();
    Joystick* GetJoystickFromGamePlayPanel();

private:
    Ref<tt::GamePlayPanel> gamePlayPanel;
    Ref<Transform> panelsParent;
    std::map<PopupType, Ref<BasePanel>> panels;
    std::map<PopupType, Ref<BasePanel>> loadedPrefabs;
    std::set<PopupType> unusablePanels;
};

}  // namespace tt
