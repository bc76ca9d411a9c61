/*
 * Listens for LevelLoaded from ShowPanel until HidePanel; the event starts a coroutine that waits
 * and then hides the panel.
 */
#include "ui/switch_sceene_panel.h"

#include "core/level_manager.h"
#include "engine/routine.h"

namespace tt {

TT_REGISTER_COMPONENT(SwitchSceenePanel)

namespace {
// The panel may be destroyed during the wait, so the coroutine holds its own Ref and tests it
// afterwards.
Routine WaitAndHide(Ref<SwitchSceenePanel> panel, float seconds) {
    co_await WaitForSeconds(seconds);
    if (SwitchSceenePanel* p = panel.Get()) p->HidePanel();
}
}  // namespace

void SwitchSceenePanel::ShowPanel(PanelData* data) {
    // A second showing without a hide between them must not leave two subscriptions.
    Unsubscribe();
    levelLoadedSubscription =
        LevelManager::Instance()->LevelLoaded.Subscribe(this, [this] { OnLevelLoaded(); });
    BasePanel::ShowPanel(data);
}

void SwitchSceenePanel::HidePanel() {
    Unsubscribe();
    BasePanel::HidePanel();
}

void SwitchSceenePanel::OnDestroy() {
    Unsubscribe();
}

void SwitchSceenePanel::OnLevelLoaded() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(WaitAndHide(this, HIDE_DELAY_SECONDS));
}

void SwitchSceenePanel::Unsubscribe() {
    if (levelLoadedSubscription == 0) return;
    // The manager may already be gone at teardown; the id is cleared either way.
    if (LevelManager::IsAvailable())
        LevelManager::Instance()->LevelLoaded.Unsubscribe(levelLoadedSubscription);
    levelLoadedSubscription = 0;
}

}  // namespace tt
