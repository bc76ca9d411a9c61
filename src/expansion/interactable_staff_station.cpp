/*
 * Sells one offer at a time for coins: a subclass picks and grants the offer, while this code
 * keeps price, sign and record in step. LoadData leads after a delay to ShowOffer, which asks
 * LoadOffer for the price. Once the price is paid off, TryGrant grants the offer, prices the next
 * and starts the pause in BetweenOffers. baseCost is the full price shown and cost is what remains
 * of it, so their difference is the part paid. The offerLoaded and betweenOffers flags decide
 * which calls may act.
 */
#include "expansion/interactable_staff_station.h"

#include <algorithm>

#include "core/interactable_save_service.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/staff_station_save_data.h"

namespace tt {

void InteractableStaffStation::Reflect(Reflector& r) {
    BaseExpend::Reflect(r);
    r.Field("VisualArea", visualArea);
    r.Field("StaffText", staffText);
}

void InteractableStaffStation::Awake() {
    if (GameObject* area = visualArea.Get()) {
        // The authored scale is the target of the show tween. visualShown has to match the area's
        // real state from the start, because SetVisualAreaState ignores a request for the state it
        // believes is already there.
        defaultScale = area->transform()->LocalScale();
        visualShown = area->activeSelf();
    }
}

void InteractableStaffStation::Initialize() {
    if (isInitialize) return;
    BaseExpend::Initialize();
    isInteractable = true;
    RefreshPriceText();
}

// ---- record ----

void InteractableStaffStation::LoadData() {
    // Both are reset so that the delayed ShowFirstOffer prices the offer afresh and finds no offer
    // left from an earlier load.
    savedCost.reset();
    offerLoaded = false;
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    // An empty record: the station had priced nothing yet.
    if (saved && !saved->empty()) {
        std::string reason;
        if (std::optional<StaffStationSaveData> record = StaffStationSaveData::Parse(*saved, reason))
            savedCost = record->Cost;
        else
            Log::Error("{}: saved record is unusable ({}); the offer's full price is used", InteractionId,
                       reason);
    }
    // Until the offer is known, cost and baseCost are equal, so nothing counts as paid. With a
    // record of 30 and an offer of 100, SetOfferPrice later makes this 30 left of 100.
    cost = savedCost.value_or(0);
    baseCost = cost;
    ShowFill(0.0f);
    RefreshPriceText();
    // The roster and the upgrades settle after the level has loaded.
    StartCoroutine(ShowFirstOffer(this, FirstOfferDelaySeconds()));
}

std::string InteractableStaffStation::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

void InteractableStaffStation::WriteSerializedData(std::string& out) const {
    // Before the first offer the loaded record stands; with nothing to sell
    // there is nothing to keep, so an offer added later starts at its price.
    if (!offerLoaded) {
        if (savedCost)
            StaffStationSaveData{*savedCost}.FormatInto(out);
        else
            out.clear();
        // An empty string is what LoadData reads as a station without a price.
        return;
    }
    StaffStationSaveData{std::max(0, CostAfterLandings())}.FormatInto(out);
}

// ---- the offer ----

Routine InteractableStaffStation::ShowFirstOffer(Ref<InteractableStaffStation> self, float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    // The station may be gone after the wait, so it is looked up again through the Ref. OfferAgain
    // may also have shown the offer early, in which case there is nothing left to do.
    InteractableStaffStation* s = self.Get();
    if (!s || s->offerLoaded || s->betweenOffers) co_return;
    s->ShowOffer(s->savedCost ? Price::KeepRemaining : Price::Full);
}

void InteractableStaffStation::ShowOffer(Price mode) {
    const std::optional<int> price = LoadOffer();
    offerLoaded = price.has_value();
    if (!offerLoaded) {
        // With nothing on sale the price and the old record are both cleared, so no part payment
        // carries over to an offer that comes up later.
        savedCost.reset();
        cost = 0;
        baseCost = 0;
        SetVisualAreaState(false, true);
        return;
    }
    SetOfferPrice(*price, mode);
    SetVisualAreaState(true, true);
}

void InteractableStaffStation::SetOfferPrice(int fullPrice, Price mode) {
    // Must be read before baseCost is overwritten. With 60 left of 100, paid is 40; under KeepPaid
    // a new offer of 150 then has 110 left, and one of 30 has 0 left.
    const int paid = std::max(0, baseCost - cost);
    // The fill bar divides by the price of the offer shown, whatever the record held.
    baseCost = std::max(0, fullPrice);
    switch (mode) {
        case Price::Full:
            cost = baseCost;
            break;
        case Price::KeepRemaining:
            // A record of 80 against a price now at 50 leaves 50 to pay, never more than the whole
            // price.
            cost = std::clamp(cost, 0, baseCost);
            break;
        case Price::KeepPaid:
            cost = std::max(0, baseCost - paid);
            break;
    }
    ShowFill(0.0f);
    RefreshPriceText();
}

void InteractableStaffStation::OfferAgain() {
    // If this runs before the first-offer delay is over, it shows the first offer itself, which is
    // why the saved remainder is still honoured below.
    if (offerLoaded || betweenOffers || !isInitialize) return;
    ShowOffer(savedCost ? Price::KeepRemaining : Price::Full);
}

void InteractableStaffStation::RefreshOffer() {
    // The granting flag keeps a call made from inside GrantOffer from pricing the next offer
    // before TryGrant does so itself.
    if (!offerLoaded || betweenOffers || granting || !isInitialize || BalesInFlight() > 0) return;
    ShowOffer(Price::KeepPaid);
}

bool InteractableStaffStation::IsOffering() {
    return offerLoaded && !betweenOffers && OfferStillValid();
}

void InteractableStaffStation::TryGrant() {
    // Reached both from OnPaidInFull and from EndInteraction. After a grant betweenOffers is set,
    // so a second call for the same payment does nothing.
    if (betweenOffers || cost > 0 || BalesInFlight() > 0) return;
    if (!offerLoaded || !OfferStillValid()) {
        refusedGrant.Info("{}: the paid offer is no longer on sale; the payment waits for the next one",
                          InteractionId);
        // The payment moves on: 100 paid for a lost offer leaves 50 to pay on a next one of 150.
        ShowOffer(Price::KeepPaid);
        return;
    }
    granting = true;
    const bool granted = GrantOffer();
    granting = false;
    if (!granted) {
        refusedGrant.Error("{}: the paid offer could not be granted", InteractionId);
        // The offer stays loaded with cost at 0. LoadInteraction asks for no coins at that price,
        // so a later interaction can try the grant again.
        return;
    }
    refusedGrant.Clear();
    ++grantCount;
    // The next offer is priced in the same step, so no save can see a paid offer at 0.
    const std::optional<int> next = LoadOffer();
    // LoadOffer has to run after GrantOffer, otherwise it could pick the offer that was just sold.
    offerLoaded = next.has_value();
    if (next) {
        SetOfferPrice(*next, Price::Full);
    } else {
        savedCost.reset();
        cost = 0;
        baseCost = 0;
    }
    // Closes the station to payments for the pause. BetweenOffers clears this flag and restores
    // isInteractable at its end.
    betweenOffers = true;
    isInteractable = false;
    SetVisualAreaState(false, true);
    StartCoroutine(BetweenOffers(this, NextOfferShowSeconds(), NextOfferPayableSeconds()));
}

Routine InteractableStaffStation::BetweenOffers(Ref<InteractableStaffStation> self, float showSeconds,
                                                float payableSeconds) {
    co_await WaitForSeconds(showSeconds);
    if (InteractableStaffStation* s = self.Get()) {
        // Re-read: something else may have sold it meanwhile.
        s->ShowOffer(Price::KeepPaid);
    }
    // The second wait covers only the rest of the time from the grant: with 1 s to show and 4 s to
    // pay it lasts 3 s.
    co_await WaitForSeconds(std::max(0.0f, payableSeconds - showSeconds));
    if (InteractableStaffStation* s = self.Get()) {
        s->betweenOffers = false;
        s->isInteractable = true;
    }
}

void InteractableStaffStation::SetVisualAreaState(bool isActive, bool) {
    GameObject* area = visualArea.Get();
    if (!area || visualShown == isActive) return;
    // Holds the state asked for, not the state reached, so it already reads false while the hide
    // tween is still running.
    visualShown = isActive;
    Transform* t = area->transform();
    // A hide tween left running would switch the area off on completion, even after a newer
    // request to show it.
    Tween::KillTarget(t);
    if (isActive) {
        t->SetLocalScale(Vec3(0.0f));
        area->SetActive(true);
        Tween::Scale(t, defaultScale, VISUAL_TWEEN_SECONDS).SetEase(Ease::OutQuad);
        return;
    }
    // A show tween cut short leaves the area at some size in between, so the hide starts from the
    // full scale.
    t->SetLocalScale(defaultScale);
    Ref<GameObject> ref = area;
    const Vec3 scale = defaultScale;
    Tween::Scale(t, 0.0f, VISUAL_TWEEN_SECONDS).SetEase(Ease::OutQuad).OnComplete([ref, scale] {
        if (GameObject* go = ref.Get()) {
            // The authored scale is put back once the tween has shrunk the area to zero. The
            // callback holds a Ref, as the area may be gone by then.
            go->transform()->SetLocalScale(scale);
            go->SetActive(false);
        }
    });
}

// ---- the interaction ----

bool InteractableStaffStation::CheckExtraConditions(IInteractor*) {
    return isInteractable && IsOffering();
}

bool InteractableStaffStation::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    GameObject* area = visualArea.Get();
    if (!isInteractable || !visualShown || (area && !area->activeInHierarchy()) || !IsOffering())
        return false;
    // A paid offer waiting for its grant needs no coins.
    if (cost > 0 && ExchangeService::GetValue(CurrencyType::Coin, 0) <= 0) return false;
    BeginInteraction();
    return FinalLoadInteraction(interactor);
}

void InteractableStaffStation::StartInteraction(IInteractor* interactor, Action callback) {
    if (!CheckExtraConditions(interactor)) {
        Interactable::StartInteraction(interactor, std::move(callback));
        return;
    }
    StartPayRun(interactor, std::move(callback));
}

void InteractableStaffStation::EndInteraction(IInteractor* interactor, bool isCompleted,
                                              InteractionEndCheck checkOnEnd) {
    isBroken = true;
    // A completed run at price 0 goes to TryGrant, which still returns without granting while
    // bales are in flight.
    if (isCompleted && cost <= 0)
        TryGrant();
    else if (offerLoaded && !betweenOffers && !OfferStillValid())
        ShowOffer(Price::KeepPaid);  // sold elsewhere meanwhile: the part paid moves to the next offer
    Interactable::EndInteraction(interactor, true, std::move(checkOnEnd));
}

}  // namespace tt
