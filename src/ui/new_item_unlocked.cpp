/*
 * Runs one shared label through a show, wait and hide cycle. ShowWarning gets the label from
 * Ensure, sets its text and place, scales it up from zero and starts HideLater, which ends in
 * Hide; that removes the arrows, shrinks the label and switches it off for reuse. The tween, the
 * timer handle and the full scale are static, so they outlive a destroyed label, and both Ensure
 * and OnDestroy reset the handle.
 */
#include "ui/new_item_unlocked.h"

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "ui/off_screen_indicator_panel.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"
#include "ui/warning_text.h"

namespace tt {

TT_REGISTER_COMPONENT(NewItemUnlocked)

Ref<NewItemUnlocked> NewItemUnlocked::_activeWarningText;
Coroutine NewItemUnlocked::hideRoutine;
Vec3 NewItemUnlocked::defaultScale{1.0f};
bool NewItemUnlocked::hasDefaultScale = false;
Tween NewItemUnlocked::tween;

NewItemUnlocked* NewItemUnlocked::Ensure() {
    if (NewItemUnlocked* live = _activeWarningText.Get()) return live;
    // The handle may still name a routine started on a label that is gone; the new label must not
    // try to stop it.
    hideRoutine = {};
    const Blueprint* blueprint = Resources::Load<Blueprint>(WARNING_TEXT_PATH);
    GameObject* go = blueprint ? Instantiate(*blueprint) : nullptr;
    if (!go) return nullptr;
    NewItemUnlocked* made = go->GetComponent<NewItemUnlocked>();
    if (!made) made = go->AddComponent<NewItemUnlocked>();
    made->label = go->GetComponentInChildren<Text>(true);
    _activeWarningText = made;
    return made;
}

bool NewItemUnlocked::IsShowing() {
    NewItemUnlocked* live = _activeWarningText.Get();
    return live && live->gameObject()->activeSelf();
}

void NewItemUnlocked::ShowWarning(std::string_view message, Vec3 targetPos, float heightOffset,
                                  float hideDelay, GameObject* pointAt) {
    NewItemUnlocked* self = Ensure();
    if (!self) return;
    GameObject* go = self->gameObject();
    Transform* t = go->transform();
    if (Text* text = self->label.Get()) text->SetText(WarningText::ToDisplayText(message));
    t->SetPosition(targetPos + Vec3(0.0f, heightOffset, 0.0f));
    // Read once, before the first tween: a call that lands while the label is growing or shrinking
    // would otherwise take a partial scale as the full size.
    if (!hasDefaultScale) {
        defaultScale = t->LocalScale();
        hasDefaultScale = true;
    }
    t->SetLocalScale(Vec3(0.0f));
    tween.Kill();
    tween = Tween::Scale(t, defaultScale, POP_SECONDS).SetEase(Ease::OutBack);
    go->SetActive(true);
    if (pointAt && PanelManager::IsAvailable()) {
        OffScreenIndicatorPanelData data;
        data.TargetObject = pointAt;
        PanelManager::Instance()->Show(PopupType::OffScreenIndicatorPanel, &data);
        self->pointedAt.emplace_back(pointAt);
    }
    // An earlier call's routine keeps running: the label goes when the first delay ends.
    hideRoutine = self->StartCoroutine(HideLater(self, hideDelay));
}

// With a delay of 2 seconds the shrink begins at 2 and the label goes inactive at 2.5, as
// POP_SECONDS adds its half second.
Routine NewItemUnlocked::HideLater(Ref<NewItemUnlocked> self, float seconds) {
    co_await WaitForSeconds(seconds);
    if (self) Hide();
}

void NewItemUnlocked::Hide() {
    NewItemUnlocked* self = _activeWarningText.Get();
    if (!self) return;
    if (hideRoutine) self->StopCoroutine(hideRoutine);
    hideRoutine = {};
    self->ClearArrows();
    // The label may be destroyed before the shrink ends, so the callback holds a Ref and checks it
    // rather than keeping the raw pointer.
    Ref<NewItemUnlocked> ref = self;
    tween.Kill();
    tween = Tween::Scale(self->transform(), Vec3(0.0f), POP_SECONDS).SetEase(Ease::InBack).OnComplete([ref] {
        if (NewItemUnlocked* label = ref.Get()) {
            label->transform()->SetLocalScale(defaultScale);
            label->gameObject()->SetActive(false);
        }
    });
}

void NewItemUnlocked::ClearArrows() {
    if (pointedAt.empty()) return;
    auto* panel = PanelManager::IsAvailable()
                      ? dynamic_cast<OffScreenIndicatorPanel*>(
                            PanelManager::Instance()->GetPopup(PopupType::OffScreenIndicatorPanel))
                      : nullptr;
    if (panel)
        for (const Ref<GameObject>& go : pointedAt)
            panel->RemoveTarget(go.Get());  // null: the ones gone since
    pointedAt.clear();
}

void NewItemUnlocked::OnDestroy() {
    ClearArrows();
    // A label that is no longer the registered one must leave the shared timer and tween to the
    // live label.
    if (_activeWarningText.Get() == this || !_activeWarningText) {
        _activeWarningText.Reset();
        hideRoutine = {};
        tween.Kill();
    }
}

}  // namespace tt
