/*
 * Moves products between a character and a station, one item at a time. FillRoutine takes items
 * off the character into the station's slots, GiveRoutine hands out stock, and
 * LimitlessGiveRoutine creates what it hands out. They open with CanHandOver and BeginHandOver,
 * launch an item per interval, wait for the last landing and close through FinishHandOver. Items
 * flying to the station are tracked by a counter from a small fixed set, so several hand-overs can
 * run at once; items flying to a character are timed instead. A coroutine must resolve its Ref
 * handles again after a wait.
 */
#include "interactables/container_hand_overs.h"

#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/game_utility.h"
#include "core/interactable_save_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"
#include "presentation/audio_service.h"
#include "presentation/mat_service.h"

namespace tt {

namespace {
bool IsPlayer(IInteractor* interactor) {
    return interactor && interactor->characterType() == CharacterType::Saler;
}

// A missing controller counts as standing still, so such a character is not stopped from filling.
bool IsWalking(IInteractor* interactor) {
    ICharacterController* c = interactor ? interactor->characterController() : nullptr;
    return c && c->IsCharacterWalking();
}

// A hand-over needs both sides and a product; a station left without one
// still ends the interaction so the character is not held.
bool CanHandOver(ContainerInteractable* c, IInteractor* who) {
    if (c && who && c->objectData) return true;
    if (c && who) c->FinalEndInteraction(who);
    return false;
}
}  // namespace

// ---- flight counters ----

int HandOverFlights::Acquire() {
    // Takes the lowest free index: with 0 and 2 in use, the result is 1. The count is reset here
    // so a new hand-over starts with nothing in the air.
    for (int i = 0; i < MAX; ++i)
        if (!used[i]) {
            used[i] = true;
            inAir[i] = 0;
            return i;
        }
    return -1;  // more hand-overs than tracked: they just do not wait for landings
}

void HandOverFlights::Release(int index) {
    // Accepts the -1 that Acquire returns when the counters have run out, so callers can release
    // without checking.
    if (index < 0) return;
    used[index] = false;
    inAir[index] = 0;
}

int HandOverFlights::Running() const {
    int n = 0;
    for (bool u : used) n += u ? 1 : 0;
    return n;
}

int ContainerInteractable::AcquireFlightCounter() {
    return flights.Acquire();
}

void ContainerInteractable::ReleaseFlightCounter(int index) {
    flights.Release(index);
}

int ContainerInteractable::RunningRoutines() const {
    return flights.Running();
}

// ---- opening and finishing ----

HandOverPace ContainerInteractable::BeginHandOver(IInteractor* interactor) {
    // The pace carries what the closing needs: the counter index, the currency whose effect was
    // shown and the flag that it was shown. FinishHandOver undoes exactly these.
    HandOverPace pace = HandOverPace::Of(interactor, objectData);
    pace.Flight = AcquireFlightCounter();
    ShowEnlargeEffectUI(interactor, pace.Currency);
    pace.EnlargeEffectShown = true;
    return pace;
}

// The closing step runs before the interaction ends, so the station's books are settled by the
// time the character is let go. It also runs when the character no longer exists; only the final
// call needs one.
void ContainerInteractable::FinishHandOver(const HandOverPace& pace, const Ref<IInteractor>& interactor,
                                           void (*closing)(ContainerInteractable&)) {
    ReleaseFlightCounter(pace.Flight);
    if (pace.EnlargeEffectShown) HideEnlargeEffectUI(interactor.Get(), pace.Currency);
    if (closing) closing(*this);
    if (IInteractor* who = interactor.Get()) FinalEndInteraction(who);
}

WaitUntil ContainerInteractable::AllLanded(Ref<ContainerInteractable> self, int flight) {
    // A station that is gone counts as landed, otherwise the waiting routine would never wake. The
    // handle is captured by value because the predicate outlives this call.
    return WaitUntil([self, flight] {
        ContainerInteractable* s = self.Get();
        return !s || s->FlightsInAir(flight) <= 0;
    });
}

void ContainerInteractable::PlayHandOverCue(IInteractor* interactor, AudioType sound, HandOverPace& pace) {
    // The pitch is drawn from the pace even when no sound follows; the sound itself is for the
    // player alone.
    const float pitch = pace.NextPitch();
    if (IsPlayer(interactor)) AudioService::Play(sound, pitch);
    PlayHaptic(interactor);
}

// The slot must already hold the item, as the landing records the slot's content. An item enters
// the station's list on landing, not on launch, and the flight counter is what lets the routine
// wait for that moment.
void ContainerInteractable::FlyIntoSlot(GameObject* shown, ContainerSlot* slot, float seconds, int flight) {
    flights.Launch(flight);
    Ref<ContainerInteractable> self(this);
    Ref<ContainerSlot> target(slot);
    if (!shown) {
        // Nothing to animate: it lands at once.
        slot->SetSlotState(SlotState::Filled);
        AddItemToObjectDatas(slot->GetSlotContent());
        LandOne(flight);
        return;
    }
    Transform* t = shown->transform();
    // The target is a world position fixed at launch. Parenting with the world position kept
    // avoids a visible jump, and the landing sets the local position to zero so the item rests in
    // the slot even if the slot has moved.
    const Vec3 to = slot->transform()->Position();
    Tween::Jump(t, to, GameUtility::GetJumpPower(t, to), 1, seconds);
    t->SetParent(slot->transform(), true);
    Tween::Scale(t, 1.0f, seconds);
    // The three tweens share one duration, so a single callback marks the landing and the counter
    // drops once per flight. It drops even when the slot is gone, or AllLanded would wait forever.
    Tween::LocalRotate(t, Quat(1, 0, 0, 0), seconds).OnComplete([self, target, flight] {
        ContainerInteractable* c = self.Get();
        ContainerSlot* s = target.Get();
        if (!c) return;
        if (s) {
            s->SetSlotState(SlotState::Filled);
            if (GameObject* go = s->GetSlotContent().ActiveGameObject.Get())
                go->transform()->SetLocalPosition(Vec3(0.0f));
            c->AddItemToObjectDatas(s->GetSlotContent());
        }
        c->LandOne(flight);
    });
}

// Used when no empty slot is left. The flying object is only for show: on landing it goes back to
// the pool, and the station keeps a list entry with its own product id and starting material but
// no object.
void ContainerInteractable::FlyToSpawnPoint(GameObject* shown, float seconds, int flight) {
    flights.Launch(flight);
    Ref<ContainerInteractable> self(this);
    if (!shown) {
        AddItemToObjectDatas(CollectableObject(objectData ? objectData->Id : 0, StartingMat()));
        LandOne(flight);
        return;
    }
    Ref<GameObject> object(shown);
    Transform* t = shown->transform();
    Tween::Jump(
        t, SpawnPoint()->Position(),
        GameUtility::FitJumpOnScreen(t->Position(), SpawnPoint()->Position(), glm::length(t->LocalScale())),
        1, seconds)
        .OnComplete([self, object, flight] {
            // If the station has been destroyed there is no list or counter to update, and the
            // callback leaves everything alone.
            ContainerInteractable* c = self.Get();
            if (!c) return;
            if (GameObject* go = object.Get()) PoolingSystem::Instance()->Destroy(c->StorageType(), go);
            c->AddItemToObjectDatas(
                CollectableObject(c->objectData ? c->objectData->Id : 0, c->StartingMat()));
            c->LandOne(flight);
        });
}

Routine ContainerInteractable::FillRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    HandOverPace pace = c->BeginHandOver(who);
    const int fillId = c->FillItemId();
    const CollectableObjectData* fillData = CollectableObjectService::GetCollectableObjectData(fillId);
    const CollectableObjectType fillType =
        fillData ? fillData->collectableObjectType : CollectableObjectType::Raw;
    // Conditions are checked afresh for each item, so filling stops when the character runs out,
    // walks or leaves the range, or when a limited station is full. Items launched before that
    // still land and count.
    for (;;) {
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, false) : nullptr;
        if (!point || point->IsEmpty()) break;
        if (!c->isLimitless && c->IsFull()) break;
        if (!who->CheckInRange(c) || IsWalking(who)) break;
        c->PlayHandOverCue(who, AudioType::SupplyDropSound, pace);
        // Taken before the drop, because afterwards the carried stack is one item shorter and the
        // flight would start from another place.
        const Vec3 from = point->GetTargetPosition(true);
        // The scratch list belongs to the station and is shared by its fills. That works because
        // no wait lies between this clear and the one after use; a co_await in between would let
        // two fills mix their items.
        c->dropScratch.clear();
        carry->DropObject(fillType, fillId, 1, true, c->dropScratch);
        // Nothing came off the character: making a product anyway would stock it for free.
        if (c->dropScratch.empty()) break;
        CollectableObject product;
        // Two ways to stock: a station that takes its own product keeps the dropped item's data
        // and gives it a new object, while others turn the drop into a new product, as with raw
        // material.
        if (c->takesOwnProduct) {
            // Finished goods keep their look (the colour of the roll they were sewn from).
            product = c->dropScratch.front();
            c->PaintAndPlace(product, PoolingSystem::Instance()->Create(c->StorageType(), c->transform()),
                             from);
        } else {
            product = c->CreateObject(from);
        }
        c->dropScratch.clear();
        if (ContainerSlot* slot = c->GetSlotByStateType(SlotState::Empty)) {
            slot->FillSlot(product, PoolType::Empty, nullptr, false);
            c->FlyIntoSlot(product.ActiveGameObject.Get(), slot, pace.TransportSeconds, pace.Flight);
        } else {
            c->FlyToSpawnPoint(product.ActiveGameObject.Get(), pace.TransportSeconds, pace.Flight);
        }
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    co_await AllLanded(self, pace.Flight);
    if ((c = self.Get())) c->FinishHandOver(pace, interactor);
}

Routine ContainerInteractable::GiveRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor,
                                           InteractionEndCheck checkOnEnd, bool checkInRange) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    HandOverPace pace = c->BeginHandOver(who);
    // The parameter does not change inside the loop: true means run until one of the breaks, false
    // skips the giving and leaves just the opening and closing.
    while (checkInRange) {
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, true) : nullptr;
        if (c->objectDatas.empty() || !point || point->IsFull()) break;
        // An optional extra stop from the caller, asked before an item is touched, so a refusal
        // leaves the stock as it was.
        if (checkOnEnd && !checkOnEnd()) break;
        c->PlayHandOverCue(who, AudioType::MoneyGetterSound, pace);
        const PoolType storage = c->StorageType();
        const int shownSlots = static_cast<int>(c->slots.size());
        CollectableObject item;
        // Unshown stock leaves first, which keeps the visible pile full for as long as possible.
        // With 10 slots and 12 owned, two items come from the back of the list, then at 10 the
        // slots start to empty. The second condition covers stock that no filled slot shows.
        if (c->ownedItemAmount > shownSlots ||
            (c->ownedItemAmount > 0 && !c->FindSlotByStateType(SlotState::Filled))) {
            item = c->objectDatas.back();
            c->objectDatas.pop_back();
            GameObject* go = PoolingSystem::Instance()->Create(storage, c->SpawnPoint());
            item.ActiveGameObject = go;
            if (go) {
                go->transform()->SetLocalPosition(Vec3(0.0f));
                MatService::PaintItem(go, item.ObjectMat);
            }
        } else {
            ContainerSlot* slot = c->GetSlotByStateType(SlotState::Filled, true);
            if (!slot) break;
            item = slot->EmptySlot(storage);
            GameObject* shown = item.ActiveGameObject.Get();
            // end() serves as the not found mark, and the last entry is then removed instead. The
            // list cannot be empty here, as the loop tested it and has not waited since.
            auto it = c->objectDatas.end();
            for (auto i = c->objectDatas.begin(); i != c->objectDatas.end(); ++i)
                if (shown && i->ActiveGameObject.Get() == shown) it = i;
            if (it == c->objectDatas.end()) it = c->objectDatas.end() - 1;
            c->objectDatas.erase(it);
        }
        --c->ownedItemAmount;
        c->UpdateCapacityText();
        if (!carry->CarryObject(item, pace.TransportSeconds)) {
            if (GameObject* go = item.ActiveGameObject.Get()) PoolingSystem::Instance()->Destroy(storage, go);
            break;
        }
        // Called after the character has accepted the item, so a cash register books a bale as
        // earned only when it has really been taken.
        c->HandedTo(who, item);
        pace.Launched(Time::TimeSinceStart());
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    // These flights go to the character and use no landing counter, so the rest of the last one is
    // waited out by time. With a flight of 0.5 seconds launched at 10.0 and a loop that ends at
    // 10.2, 0.3 seconds remain.
    if (const float left = pace.SecondsToLastLanding(Time::TimeSinceStart()); left > 0.0f)
        co_await WaitForSeconds(left);
    if ((c = self.Get()))
        c->FinishHandOver(pace, interactor, [](ContainerInteractable& station) {
            if (!station.FindSlotByStateType(SlotState::Filled)) station.ReturnLeftovers();
            // An emptied station is written at once, so a crash now cannot bring its stock back.
            if (station.ownedItemAmount <= 0 && InteractableSaveService::IsAvailable())
                InteractableSaveService::Instance()->UpdateAndSave(&station);
        });
}

void ContainerInteractable::ReturnLeftovers() {
    const PoolType storage = StorageType();
    for (const Ref<ContainerSlot>& r : slots) {
        ContainerSlot* s = r.Get();
        // Children of an empty slot are objects that stayed behind after their item was taken;
        // slots in another state keep theirs.
        if (!s || s->slotState() != SlotState::Empty) continue;
        const std::vector<Transform*>& children = s->transform()->Children();
        if (children.empty()) continue;
        Log::Info("Container check3");
        // Returning reparents the child, so take them from the back.
        while (!s->transform()->Children().empty()) {
            Transform* child = s->transform()->Children().back();
            Log::Info("Container check4");
            PoolingSystem::Instance()->Destroy(storage, child->gameObject());
        }
    }
}

Routine ContainerInteractable::LimitlessGiveRoutine(Ref<ContainerInteractable> self,
                                                    Ref<IInteractor> interactor) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    // The product comes from the interaction data, not from objectData, though CanHandOver still
    // requires the latter. No list entry or owned count is touched here, so the supply does not
    // run down.
    const int productId = c->interactionData() ? c->interactionData()->CollectableObjectId : 0;
    HandOverPace pace = c->BeginHandOver(who);
    for (;;) {
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, true) : nullptr;
        if (!point || point->IsFull()) break;
        c->PlayHandOverCue(who, AudioType::SupplyGetterSound, pace);
        const PoolType storage = c->StorageType();
        CollectableObject item(productId, GMat{});
        GameObject* go = PoolingSystem::Instance()->Create(storage, c->SpawnPoint());
        item.ActiveGameObject = go;
        if (go) go->transform()->SetLocalPosition(Vec3(0.0f));
        if (!carry->CarryObject(item, pace.TransportSeconds)) {
            // A refused item was made just for this attempt, so it goes back to the pool and the
            // station has nothing to correct.
            if (go) PoolingSystem::Instance()->Destroy(storage, go);
            break;
        }
        pace.Launched(Time::TimeSinceStart());
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    // A hand-over lands exactly its flight time later; waiting for that time
    // keeps the carry call free of a landing callback.
    if (const float left = pace.SecondsToLastLanding(Time::TimeSinceStart()); left > 0.0f)
        co_await WaitForSeconds(left);
    if ((c = self.Get())) c->FinishHandOver(pace, interactor);
}

}  // namespace tt
