/*
 * Builds panels on demand and tracks which are shown. GetPopup makes a panel on the first request
 * and caches it in loadedPrefabs; Show also enters it in panels, the shown set that the hide
 * methods and IsPanelShowed consult. A type that cannot be built goes into unusablePanels and
 * gives null from then on. References read null once their object is destroyed, so they are tested
 * before use.
 */
#include "ui/panel_manager.h"

#include <string>

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/base_panel.h"
#include "ui/game_play_panel.h"
#include "ui/main_canvas.h"
#include "ui/panel_data.h"
#include "ui/popup_type_extensions.h"

namespace tt {

TT_REGISTER_COMPONENT(PanelManager)

Transform* PanelManager::PanelCanvas() {
    // When the cached canvas has been destroyed this reads null and the search below runs again.
    if (Transform* t = panelsParent.Get()) return t;
    if (MainCanvas* main = FindObjectOfType<MainCanvas>()) {
        panelsParent = main->transform();
        return main->transform();
    }
    // A scene without a canvas (tests, tools) still gets working panels.
    Log::Info("PanelManager: no MainCanvas in the scene; making one");
    GameObject* go = GameObject::Create("MainCanvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<MainCanvas>();
    GameObject::DontDestroyOnLoad(go);
    panelsParent = go->transform();
    return go->transform();
}

tt::GamePlayPanel* PanelManager::GamePlayPanel() {
    if (!gamePlayPanel) gamePlayPanel = FindObjectOfType<tt::GamePlayPanel>(true);
    return gamePlayPanel.Get();
}

BasePanel* PanelManager::GetPopup(PopupType type) {
    if (auto it = loadedPrefabs.find(type); it != loadedPrefabs.end()) {
        if (BasePanel* p = it->second.Get()) return p;
        loadedPrefabs.erase(it);  // destroyed with its canvas: build it again
    }
    // Content does not change during a run: a station asking every frame for
    // a panel that is not there must not log (or allocate) every frame.
    if (unusablePanels.contains(type)) return nullptr;
    // The name table decides the last part: ATMPanel gives "Panels/ATMPanel", while
    // HRBuyStaffPanel gives "Panels/HRStaffPanel".
    const std::string path =
        std::string(PREFAB_PATH_PREFIX) + std::string(PopupTypeExtantions::GetPopupPrefabName(type));
    const Blueprint* blueprint = Resources::Load<Blueprint>(path);
    if (!blueprint) {
        Log::Error("PanelManager: no panel blueprint at {}", Resources::FileNameOf(path));
        unusablePanels.insert(type);
        return nullptr;
    }
    GameObject* go = Instantiate(*blueprint, PanelCanvas());
    if (!go) {
        unusablePanels.insert(type);
        return nullptr;
    }
    auto* panel = go->GetComponent<BasePanel>();
    if (!panel) {
        Log::Error("PanelManager: {}: $: the root object has no panel component",
                   Resources::FileNameOf(path));
        Object::Destroy(go);
        unusablePanels.insert(type);
        return nullptr;
    }
    // Inactive until ShowPanel, so a panel built only to answer CanShow does not appear on screen.
    go->SetActive(false);
    loadedPrefabs[type] = panel;
    return panel;
}

BasePanel* PanelManager::Show(PopupType type, PanelData* data) {
    BasePanel* panel = GetPopup(type);
    if (!panel) return nullptr;
    // Entered before ShowPanel runs, so code reached from there already finds the type in the
    // shown set.
    panels[type] = panel;
    panel->ShowPanel(data);
    OnPanelShowed.Invoke(type);
    return panel;
}

void PanelManager::Hide(PopupType type) {
    auto it = panels.find(type);
    if (it == panels.end()) return;
    // The reference is copied and the entry erased before HidePanel, so a hide that calls back
    // into Hide for the same type finds no entry and returns.
    Ref<BasePanel> panel = it->second;
    panels.erase(it);
    if (BasePanel* p = panel.Get()) p->HidePanel();
}

void PanelManager::Hide(BasePanel* panel) {
    if (!panel) return;
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if (it->second.Get() != panel) continue;
        // Erasing invalidates the iterator and HidePanel may change the map, so the loop must not
        // go on after this.
        panels.erase(it);
        panel->HidePanel();
        return;
    }
}

void PanelManager::HideAllPanel() {
    // Copied: a panel's hide may show or hide others.
    std::map<PopupType, Ref<BasePanel>> shown = panels;
    for (auto& [type, panel] : shown)
        if (BasePanel* p = panel.Get()) p->HidePanel();
}

// An entry can outlast visibility, because HideAllPanel and panels that close themselves leave it
// in place. With checkStillShowing the panel must also exist and have an active object.
bool PanelManager::IsPanelShowed(PopupType type, bool checkStillShowing) const {
    auto it = panels.find(type);
    if (it == panels.end()) return false;
    if (!checkStillShowing) return true;
    BasePanel* p = it->second.Get();
    return p && p->gameObject()->activeSelf();
}

tt::GamePlayPanel* PanelManager::GetGamePlayPanel() {
    if (!panels.contains(PopupType::GamePlayPanel)) {
        PanelData data;
        Show(PopupType::GamePlayPanel, &data);
    }
    // Looked up again because Show adds no entry when the panel cannot be built; the result is
    // then null.
    auto it = panels.find(PopupType::GamePlayPanel);
    if (it == panels.end()) return nullptr;
    return dynamic_cast<tt::GamePlayPanel*>(it->second.Get());
}

Joystick* PanelManager::GetJoystickFromGamePlayPanel() {
    tt::GamePlayPanel* panel = GetGamePlayPanel();
    return panel ? panel->Joystick() : nullptr;
}

}  // namespace tt
