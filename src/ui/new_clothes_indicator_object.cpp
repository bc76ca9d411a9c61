/*
 * Checks half a second after each enable, and on each outside call of the static check, whether
 * the machine named by ThirdManufacturerId stands in the level and is available, and pops the hint
 * in or out to match. The static reference set on enable survives deactivation, so a hidden hint
 * can still be found and shown again.
 */
#include "ui/new_clothes_indicator_object.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(NewClothesIndicatorObject)

Ref<NewClothesIndicatorObject> NewClothesIndicatorObject::indicatorObject;

void NewClothesIndicatorObject::Awake() {
    defaultScale = transform()->LocalScale();
}

void NewClothesIndicatorObject::OnEnable() {
    indicatorObject = this;
    checkRoutine = StartCoroutine(CheckLater(this));
}

void NewClothesIndicatorObject::OnDestroy() {
    tween.Kill();
    // The second test also drops a reference whose hint is already gone; a different live hint
    // that registered since keeps its place.
    if (indicatorObject.Get() == this || !indicatorObject) indicatorObject.Reset();
}

Routine NewClothesIndicatorObject::CheckLater(Ref<NewClothesIndicatorObject> self) {
    co_await WaitForSeconds(CHECK_DELAY_SECONDS);
    if (self) CheckObjectState();
}

void NewClothesIndicatorObject::CheckObjectState() {
    NewClothesIndicatorObject* hint = indicatorObject.Get();
    if (!hint) return;
    // Looked for quietly: on most floors the machine is simply not there.
    Interactable* machine = nullptr;
    if (InteractionManager::IsAvailable())
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
            if (station && station->InteractionID() == ThirdManufacturerId) machine = station;
    // No manager, no matching station and an unavailable station all end the same way, with the
    // hint shown; only an available machine hides it.
    if (!machine || !machine->IsAvailable())
        hint->ShowHint();
    else
        hint->HideHint();
}

void NewClothesIndicatorObject::ShowHint() {
    shown = true;
    gameObject()->SetActive(true);
    transform()->SetLocalScale(Vec3(0.0f));
    tween.Kill();
    tween = Tween::Scale(transform(), defaultScale, POP_SECONDS).SetEase(Ease::OutBack);
}

void NewClothesIndicatorObject::HideHint() {
    shown = false;
    tween.Kill();
    Ref<NewClothesIndicatorObject> self = this;
    tween = Tween::Scale(transform(), Vec3(0.0f), POP_SECONDS).SetEase(Ease::InBack).OnComplete([self] {
        if (NewClothesIndicatorObject* hint = self.Get()) hint->gameObject()->SetActive(false);
    });
}

}  // namespace tt
