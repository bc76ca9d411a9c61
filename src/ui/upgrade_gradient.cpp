/*
 * Moves a RectTransform once along x with a linear tween, from its measured start to a target
 * worked out from the button's width. Enabling the object starts the sweep, and isEffectPlaying
 * lets only one run at a time. A finished sweep puts the shine back and deactivates its object; an
 * interrupted one is killed and put back by StopEffect.
 */
#include "ui/upgrade_gradient.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(UpgradeGradient)

void UpgradeGradient::Reflect(Reflector& r) {
    r.Field("UpgradeButtonTr", upgradeButtonTr);
    r.Field("UpgradeGradientPeriod", upgradeGradientPeriod);
}

// Succeeds once, before the first sweep moves the shine, so the start position is the resting one.
// Without a RectTransform, measured stays false and the next PlayEffect tries again. With a button
// 300 wide and a shine 80 wide the target x is 150 + 80 = 230.
void UpgradeGradient::Measure() {
    if (measured) return;
    rectTransform = GetComponent<RectTransform>();
    RectTransform* own = rectTransform.Get();
    if (!own) return;
    measured = true;
    gradientStartPos = own->anchoredPosition();
    const float buttonWidth = upgradeButtonTr ? upgradeButtonTr->size().x : 0.0f;
    gradiendTargetPos = buttonWidth * 0.5f + own->size().x;
}

void UpgradeGradient::Awake() {
    Measure();
}

void UpgradeGradient::OnEnable() {
    PlayEffect();
}

void UpgradeGradient::OnDisable() {
    StopEffect();
}

void UpgradeGradient::SetState(bool active) {
    if (active) {
        gameObject()->SetActive(true);
        // Needed when the object was already active, as no OnEnable follows then. If OnEnable has
        // already started the sweep, the playing flag makes this call return at once.
        PlayEffect();
    } else {
        gameObject()->SetActive(false);
        StopEffect();
    }
}

void UpgradeGradient::Switch(GameObject* shine, bool on) {
    if (!shine) return;
    if (UpgradeGradient* sweep = shine->GetComponent<UpgradeGradient>())
        sweep->SetState(on);
    else
        shine->SetActive(on);
}

void UpgradeGradient::PlayEffect() {
    if (isEffectPlaying) return;
    Measure();
    RectTransform* own = rectTransform.Get();
    if (!own) return;
    isEffectPlaying = true;
    float duration = upgradeGradientPeriod;
    // At a time scale of 0.5 the default 1.7 becomes 0.85.
    if (TutorialManager::IsAvailable() && TutorialManager::Instance()->IsTutorialPlaying())
        duration *= Time::TimeScale();
    own->SetAnchoredPosition(gradientStartPos);
    upgradeGradientTween.Kill();
    // The callbacks hold Refs, not raw pointers, because the tween may call them after the
    // component is gone; each checks before use.
    Ref<RectTransform> rect = own;
    Ref<UpgradeGradient> self = this;
    upgradeGradientTween = Tween::To(
                               own, [rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                               [rect](float x) {
                                   if (RectTransform* r = rect.Get())
                                       r->SetAnchoredPosition({x, r->anchoredPosition().y});
                               },
                               gradiendTargetPos, duration)
                               .SetEase(Ease::Linear)
                               .OnComplete([self] {
                                   UpgradeGradient* shine = self.Get();
                                   if (!shine) return;
                                   // Cleared before the object is deactivated, so the StopEffect
                                   // run from OnDisable returns early and does not kill the tween
                                   // inside its own completion callback.
                                   shine->isEffectPlaying = false;
                                   if (RectTransform* r = shine->rectTransform.Get())
                                       r->SetAnchoredPosition(shine->gradientStartPos);
                                   shine->gameObject()->SetActive(false);
                               });
}

void UpgradeGradient::StopEffect() {
    if (!isEffectPlaying) return;
    isEffectPlaying = false;
    upgradeGradientTween.Kill();
    if (RectTransform* own = rectTransform.Get()) own->SetAnchoredPosition(gradientStartPos);
}

}  // namespace tt
