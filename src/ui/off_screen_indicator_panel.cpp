/*
 * Keeps a list that pairs each pointed-at object with the indicator target component on it.
 * ShowPanel adds a pair; RemoveTarget and HidePanel destroy the components and drop the pairs, so
 * the arrows follow the list.
 */
#include "ui/off_screen_indicator_panel.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "ui/off_screen_indicator_target.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(OffScreenIndicatorPanel)

void OffScreenIndicatorPanel::ShowPanel(PanelData* data) {
    BasePanel::ShowPanel(data);
    auto* payload = dynamic_cast<OffScreenIndicatorPanelData*>(data);
    GameObject* go = payload ? payload->TargetObject.Get() : nullptr;
    if (!go) {
        Log::Error("OffScreenIndicatorPanel: shown without a target object");
        return;
    }
    // Pairs that lost their object or component go first, so an object whose component was
    // destroyed gets a new one below instead of counting as a duplicate.
    std::erase_if(targets, [](const Pointed& p) { return !p.object || !p.target; });
    for (const Pointed& p : targets)
        if (p.object.Get() == go) return;
    OffScreenIndicatorTarget* t = go->GetComponent<OffScreenIndicatorTarget>();
    if (!t) t = go->AddComponent<OffScreenIndicatorTarget>();
    targets.push_back({go, t});
}

GameObject* OffScreenIndicatorPanel::TargetObject() const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (GameObject* go = it->object.Get()) return go;
    return nullptr;
}

int OffScreenIndicatorPanel::TargetCount() const {
    int count = 0;
    for (const Pointed& p : targets) count += p.object && p.target ? 1 : 0;
    return count;
}

void OffScreenIndicatorPanel::RemoveTarget(GameObject* go) {
    std::erase_if(targets, [go](const Pointed& p) {
        // Pairs whose object is gone are removed whatever go is; a null go therefore removes those
        // alone and leaves every live object pointed at.
        if (p.object && p.object.Get() != go) return false;
        if (OffScreenIndicatorTarget* t = p.target.Get()) Object::Destroy(t);
        return true;
    });
    if (TargetCount() == 0 && PanelManager::IsAvailable()) PanelManager::Instance()->Hide(this);
}

void OffScreenIndicatorPanel::HidePanel() {
    BasePanel::HidePanel();
    for (const Pointed& p : targets)
        if (OffScreenIndicatorTarget* t = p.target.Get()) Object::Destroy(t);
    targets.clear();
}

}  // namespace tt
