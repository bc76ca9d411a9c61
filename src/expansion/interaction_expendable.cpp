/*
 * Opens a tile by popping its stations in and holding back the unlock step until the last one has
 * finished. Initialize collects the stations, an animated SetState shrinks and then grows them
 * while counting them in stationsOpening, and StationShown counts down to Expend. ShowCapacity and
 * HideCapacity separately swell and restore the price sign.
 */
#include "expansion/interaction_expendable.h"

#include "core/configuration_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace tt {

TT_REGISTER_COMPONENT(InteractionExpendable)

void InteractionExpendable::Initialize() {
    if (isInitialize) return;
    const GameConfigurations& cfg = ConfigurationService::Configurations();
    tileUIEnlargeRatio = cfg.TileUIEnlargeRatio;
    tileUIEnlargeTime = cfg.TileUIEnlargeTime;
    // Collected before the tile's own state hides the unlocked part.
    interactionObjects.clear();
    // The search includes inactive objects, and activeSelf ignores a hidden parent, so stations
    // are found even when the part is hidden. A station switched off itself is left out and is not
    // switched on by the opening.
    if (GameObject* part = unlockedPart.Get())
        for (Interactable* station : part->GetComponentsInChildren<Interactable>(true))
            if (station->gameObject()->activeSelf()) interactionObjects.emplace_back(station);
    Expendable::Initialize();
}

bool InteractionExpendable::AcceptsNow(IInteractor*) {
    GameObject* locked = lockedPart.Get();
    return locked && locked->activeInHierarchy() && CanPay();
}

void InteractionExpendable::SetState(bool expended, bool animated) {
    Expendable::SetState(expended, animated);
    // Without animation the base class's state stands, and no station is hidden, scaled or
    // counted.
    if (!animated) return;
    for (Ref<Interactable>& station : interactionObjects)
        if (Interactable* s = station.Get()) {
            // Stations are switched off and shrunk before the part appears, so none shows at full
            // size ahead of its own tween.
            s->gameObject()->SetActive(false);
            s->transform()->SetLocalScale(Vec3(0.001f));
        }
    GameObject* part = unlockedPart.Get();
    if (part) {
        part->transform()->SetLocalScale(Vec3(0.001f));
        part->SetActive(expended);
        Tween::Scale(part->transform(), 1.0f, OPEN_SECONDS).SetEase(Ease::InOutElastic);
        PlayOpenParticle();
    }
    stationsOpening = 0;
    // The tweens may outlast the tile, so their callbacks go through a Ref.
    Ref<InteractionExpendable> self = this;
    for (Ref<Interactable>& station : interactionObjects) {
        Interactable* s = station.Get();
        if (!s) continue;
        ++stationsOpening;
        s->gameObject()->SetActive(true);
        Tween::Scale(s->transform(), 1.0f, OPEN_SECONDS).SetEase(Ease::InOutElastic).OnComplete([self] {
            if (InteractionExpendable* me = self.Get()) me->StationShown();
        });
    }
    // Every station gone already: nothing to wait for.
    if (stationsOpening == 0) Expend();
    RefreshCutters();
}

void InteractionExpendable::StationShown() {
    // The unlock step runs once, after the last station has popped in.
    if (--stationsOpening > 0) return;
    RefreshCutters();
    Expend();
}

void InteractionExpendable::ShowCapacity() {
    GameObject* locked = lockedPart.Get();
    if (isShowingIndicator || !locked) return;
    isShowingIndicator = true;
    // The flag above keeps repeated calls from starting the tween again. A ratio of 0.1 swells the
    // sign to 1.1 times its unit scale.
    Tween::Scale(locked->transform(), 1.0f + tileUIEnlargeRatio, tileUIEnlargeTime);
}

void InteractionExpendable::HideCapacity() {
    GameObject* locked = lockedPart.Get();
    if (!isShowingIndicator || !locked) return;
    isShowingIndicator = false;
    Tween::Scale(locked->transform(), 1.0f, tileUIEnlargeTime);
}

}  // namespace tt
