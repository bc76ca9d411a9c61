/*
 * Keeps a pile of money bales that paying characters fill and the player empties, beside a line of
 * customers waiting for a cashier. EndInteraction is the fork: a filler starts AddToCashRegister,
 * whose bales are recorded as they land, while a serving character is listed in the queue with an
 * entry in shifts, and the player may then take the pile through GiveRoutine. Update ends shifts
 * when their time is up. The coroutines hold Ref handles and resolve them again after a wait,
 * since the station or character may be destroyed meanwhile. LoadOffline must read the old
 * timestamp before LocalSave may replace it.
 */
#include "interactables/cash_register_interactable.h"

#include <fmt/format.h>

#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/coroutine_dispatcher.h"
#include "core/event_service.h"
#include "core/interactable_save_service.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "core/timestamp.h"
#include "economy/exchange_service.h"
#include "economy/money.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/text.h"
#include "interactables/container_slot.h"
#include "interactables/interaction_manager.h"
#include "interactables/offline_income.h"
#include "interactables/register_payment.h"
#include "ui/away_earnings_panel.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(CashRegisterInteractable)

namespace {
constexpr float ICON_SCATTER_SECONDS = 0.05f;
constexpr float ICON_DELAY_SECONDS = 0.05f;
constexpr float ICON_FLIGHT_SECONDS = 0.5f;
constexpr float ICON_RADIUS = 0.5f;

// Falls back to 0 when the interactor or its controller is missing, so the payment methods can use
// the result without checks of their own.
float InteractionRatioOf(IInteractor* who) {
    ICharacterController* c = who ? who->characterController() : nullptr;
    return c ? c->GetCharacterValue<float>(CharacterDataType::InteractionRatio) : 0.0f;
}

// The view does not own its text: use it within the call, as the queue's log lines do, and do not
// store it.
std::string_view NameOf(IInteractor* who) {
    CarryController* carry = who ? who->carryController() : nullptr;
    return carry ? std::string_view(carry->gameObject()->name()) : std::string_view("unknown");
}

// Coins in one bale, looked up on each call instead of cached, so the display, the credit and the
// ledger work from the same setting.
int PerBale() {
    return ConfigurationService::Configurations().MoneyPerOneBale;
}
}  // namespace

// Both reserves are starting capacities, not limits; a longer list still works but allocates.
CashRegisterInteractable::CashRegisterInteractable() {
    carriedScratch.reserve(16);
    shifts.reserve(CashierQueue::RESERVED);
}

void CashRegisterInteractable::Reflect(Reflector& r) {
    UnlimitedSlotContainerInteractable::Reflect(r);
    r.Field("IsMainRegister", IsMainRegister);
    r.Field("MoneyCapacityText", moneyCapacityText);
    r.Field("MoneyUpIcon", moneyUpIcon);
    r.Field("MoneyLeftIcon", moneyLeftIcon);
    r.Field("CashierWaitPoint", cashierWaitPoint);
    r.Field("StartingPointOfQueue", startingPointOfQueue);
    r.Field("EndPointOfQueue", endPointOfQueue);
    r.Field("QueueOffset", queueOffset);
}

float CashRegisterInteractable::Now() const {
    return Time::TimeSinceStart();
}

// The base class is enabled first, then the till adds its own listener. A save that arrives before
// LoadOffline is done passes through LocalSave without effect.
void CashRegisterInteractable::OnEnable() {
    UnlimitedSlotContainerInteractable::OnEnable();
    // The offline clock runs from the last time the game was stored, not from
    // the last change of the pile: a player who kept playing was not away.
    Listen(InteractableSaveService::Instance()->OnRecordsSaved, [this] { LocalSave(); });
}

void CashRegisterInteractable::OnDestroy() {
    LocalSave();
    UnlimitedSlotContainerInteractable::OnDestroy();
}

// Only a main register runs the offline payout. Others are marked as loaded straight away, yet
// LocalSave still turns them away because it tests IsMainRegister too.
void CashRegisterInteractable::LoadData() {
    UnlimitedSlotContainerInteractable::LoadData();
    if (IsMainRegister)
        StartCoroutine(LoadOffline(Ref<CashRegisterInteractable>(this)));
    else
        isOfflineLoaded = true;
}

Routine CashRegisterInteractable::LoadOffline(Ref<CashRegisterInteractable> self) {
    co_await WaitForSeconds(OFFLINE_CHECK_DELAY_SECONDS);
    CashRegisterInteractable* r = self.Get();
    if (!r) co_return;
    const int level = LevelManager::Instance()->ActiveLevelId;
    // The id is kept because LocalSave writes under it later, when ActiveLevelId may already name
    // another level.
    r->offlineLevelId = level;
    // Without a stored timestamp there is no absence to measure, so nothing is paid and the
    // routine goes straight on to open the clock.
    if (std::optional<std::int64_t> stamp = OfflineIncome::ReadTimestamp(level)) {
        const int machines = InteractionManager::Instance()->GetAvailableSewingMachineCount();
        const int bales =
            OfflineIncome::Bales(*stamp, Timestamp::Now(), machines, OfflineIncome::ConfiguredRules());
        // PlaceBales fills only the list and the slots, so the owned count has to be raised here
        // by the same number or the two would disagree.
        r->PlaceBales(bales);
        r->ownedItemAmount += bales;
        if (bales > 0) Log::Info("{}: {} bales earned while away", r->InteractionId, bales);
        AwayEarningsPanel::ShowFor(bales * PerBale());
        MoneyLedger::Earned(EarnSource::Offline, static_cast<std::int64_t>(bales) * PerBale());
    }
    // Set after the old timestamp has been read: an earlier LocalSave would replace it with the
    // present time and wipe out the absence. The UpdateCapacityText call that follows then writes
    // a new timestamp, so the same hours are not paid twice.
    r->isOfflineLoaded = true;
    r->UpdateCapacityText();
}

void CashRegisterInteractable::LocalSave() {
    if (!IsMainRegister || !isOfflineLoaded) return;
    OfflineIncome::WriteTimestamp(offlineLevelId, Timestamp::Now());
}

// Does nothing when the save service is not available, which lets callers store without testing
// for it.
void CashRegisterInteractable::StoreRecord() {
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->UpdateAndSave(this);
}

// ---- station protocol ----

bool CashRegisterInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor) return false;
    const CharacterType type = interactor->characterType();
    if (IsFiller(type)) {
        if (IsFull()) return false;
    } else {
        if (!CanCharacterInteract(type)) return false;
        const bool player = type == CharacterType::Saler;
        if (!player && queue.IsCashier(interactor)) return false;
        CarryController* carry = interactor->carryController();
        if (player && carry && carry->CheckIsFull(CarryPointType::Back)) return false;
    }
    FinalLoadInteraction(interactor);
    return true;
}

void CashRegisterInteractable::EndInteraction(IInteractor* interactor, bool, InteractionEndCheck checkOnEnd) {
    if (!interactor) return;
    const CharacterType type = interactor->characterType();
    // A payer's total is worked out from what is carried at this moment and passed to the routine
    // as a plain number, so later changes to the load do not alter the price. The interaction
    // stays open here; FinishHandOver ends it after the last bale has landed.
    if (IsFiller(type)) {
        carriedScratch.clear();
        if (CarryController* carry = interactor->carryController())
            carry->GetAllCarriedObjects(PoolType::All, carriedScratch);
        const int total = RegisterPayment::Total(carriedScratch, InteractionRatioOf(interactor));
        // Emptied again at once so the scratch list does not hold on to carried objects; clear
        // keeps the capacity for the next payer.
        carriedScratch.clear();
        StartCoroutine(
            AddToCashRegister(Ref<CashRegisterInteractable>(this), Ref<IInteractor>(interactor), total));
        return;
    }
    if (!CanCharacterInteract(type)) return;
    // A character already listed gets no second shift, so repeated interactions neither extend the
    // turn nor list it twice. With a transport time of 2 seconds, a turn begun at 10.0 ends at
    // 12.0 however often she interacts in between.
    if (!queue.IsCashier(interactor)) {
        AddCashier(interactor);
        shifts.push_back(
            {Ref<IInteractor>(interactor), Now() + HandOverPace::TransportSecondsOf(interactor)});
    }
    CarryController* carry = interactor->carryController();
    const bool player = type == CharacterType::Saler;
    // A worker, or a player with nothing to take or no room for it, is released at once. The
    // cashier entry made above stays, so customers can still be served until the shift runs out.
    if (IsEmpty() || !player || !carry || carry->CheckIsFull(CarryPointType::Back)) {
        FinalEndInteraction(interactor);
        return;
    }
    // Announces the worth of the pile once per collecting spell. The flag falls back to false in
    // UpdateCapacityText when the pile is empty, so bales arriving while she collects do not
    // announce again.
    if (!IsShowingText) {
        IsShowingText = true;
        EventService::Instance()->TotalEarnMoney.Invoke(ownedItemAmount * PerBale());
    }
    StartCoroutine(GiveRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor),
                               std::move(checkOnEnd), true));
}

// Each bale counts as earned as it leaves for her back: bales that come in
// while she collects count too, and bales left on the pile count when taken.
void CashRegisterInteractable::HandedTo(IInteractor* who, const CollectableObject&) {
    if (who && who->characterType() == CharacterType::Saler) MoneyLedger::Earned(LedgerSource, PerBale());
}

// A served turn ends here rather than in a delayed routine: a cashier serves
// every second or so, and a routine per turn would allocate each time.
void CashRegisterInteractable::Update() {
    const float now = Now();
    // Shifts differ in length, so the list is not sorted by end time and is scanned to its end.
    // After an erase the next entry moves into position i, which is why i advances only for a
    // shift that is kept. With ends 3.0, 2.0 and 2.2 at time 2.5, the first stays and the other
    // two go in turn from index 1.
    for (std::size_t i = 0; i < shifts.size();) {
        if (now < shifts[i].endsAt) {
            ++i;
            continue;
        }
        // Resolved before the erase, which destroys the entry. A character that is gone gives null
        // here, and RemoveCashier then prunes the queue.
        IInteractor* who = shifts[i].who.Get();
        shifts.erase(shifts.begin() + static_cast<std::ptrdiff_t>(i));
        RemoveCashier(who);
    }
}

void CashRegisterInteractable::AddCashier(IInteractor* cashier) {
    queue.AddCashier(cashier, HandOverPace::TransportSecondsOf(cashier), NameOf(cashier));
}

void CashRegisterInteractable::RemoveCashier(IInteractor* cashier) {
    if (!cashier) {
        // The character went away meanwhile: forget it quietly.
        queue.Prune();
        return;
    }
    queue.RemoveCashier(cashier, NameOf(cashier));
}

// ---- payment ----

void CashRegisterInteractable::PlaceBales(int count) {
    const PoolType storage = StorageType();
    const int id = objectData ? objectData->Id : CollectableObjectService::MONEY_BALE_ID;
    for (int i = 0; i < count; ++i) {
        ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
        if (!slot) {  // the pile shows its most: held unshown
            objectDatas.emplace_back(id, StartingMat());
            continue;
        }
        slot->FillSlot(CollectableObject(id, StartingMat()), storage, &StartingMat(), true);
        // The entry is read back from the slot because DeleteMoney and GiveRoutine later find it
        // by comparing ActiveGameObject with the object the slot gives up.
        objectDatas.push_back(slot->GetSlotContent());
    }
}

// The pool may yield no object; the bale then has data but nothing to show, and the flight methods
// land such a bale at once, so the payment still counts.
CollectableObject CashRegisterInteractable::MakeBale(const Vec3& worldPosition) {
    const int id = objectData ? objectData->Id : CollectableObjectService::MONEY_BALE_ID;
    CollectableObject bale(id, StartingMat());
    if (GameObject* go = PoolingSystem::Instance()->Create(PoolType::Money, transform())) {
        go->transform()->SetPosition(worldPosition);
        bale.ActiveGameObject = go;
    }
    return bale;
}

Routine CashRegisterInteractable::AddToCashRegister(Ref<CashRegisterInteractable> self,
                                                    Ref<IInteractor> customer, int total) {
    CashRegisterInteractable* r = self.Get();
    if (!r) co_return;
    // Raised before the first wait and lowered in the closing function, so PaymentsInProgress
    // covers the landings as well as the launches.
    ++r->payments;
    // Bales keep the money bale's own pace, whatever product the register is set to.
    const CollectableObjectData* baleData =
        CollectableObjectService::GetCollectableObjectData(CollectableObjectService::MONEY_BALE_ID);
    HandOverPace pace = HandOverPace::Of(customer.Get(), baleData);
    pace.Flight = r->AcquireFlightCounter();
    while (total > 0) {
        r = self.Get();
        IInteractor* who = customer.Get();
        // Leaves the loop instead of the routine: when the payer disappears, bales already in the
        // air are still awaited, recorded and stored below.
        if (!r || !who) break;
        if (r->IsFull()) break;  // the rest is not paid
        r->PlayHaptic(who);
        --total;
        CarryController* carry = who->carryController();
        const Vec3 from = carry ? carry->transform()->Position() : r->transform()->Position();
        CollectableObject bale = r->MakeBale(from);
        if (ContainerSlot* slot = r->GetSlotByStateType(SlotState::Empty)) {
            // The slot must hold the bale before the flight starts, since the landing callback
            // records whatever the slot contains.
            slot->FillSlot(bale, PoolType::Empty, nullptr, false);
            r->FlyIntoSlot(bale.ActiveGameObject.Get(), slot, pace.TransportSeconds, pace.Flight);
        } else {
            // The pile shows its most: the bale lands unshown on top.
            r->FlyToSpawnPoint(bale.ActiveGameObject.Get(), pace.TransportSeconds, pace.Flight);
        }
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    co_await AllLanded(self, pace.Flight);
    if ((r = self.Get()))
        r->FinishHandOver(pace, customer, [](ContainerInteractable& station) {
            // The closing function is a plain function pointer and cannot capture the till. The
            // cast is valid because FinishHandOver is called on this register and passes itself.
            auto& till = static_cast<CashRegisterInteractable&>(station);
            --till.payments;
            // The landed bales are written at once, so a crash cannot lose a payment.
            till.StoreRecord();
        });
}

void CashRegisterInteractable::AddCash(IInteractor* interactor, int cashCount, float scaleAnimationTime) {
    const int total = RegisterPayment::Doubled(cashCount, InteractionRatioOf(interactor));
    StartCoroutine(GrowPile(Ref<CashRegisterInteractable>(this), Ref<IInteractor>(interactor), total,
                            scaleAnimationTime));
}

// Unlike a customer's payment this needs no living payer: one who disappears merely ends the
// haptics, and the pile keeps growing. A total of 30 is spread over 30 frames, if the pile does
// not fill up first.
Routine CashRegisterInteractable::GrowPile(Ref<CashRegisterInteractable> self, Ref<IInteractor> payer,
                                           int total, float seconds) {
    CashRegisterInteractable* r = self.Get();
    if (!r) co_return;
    ++r->payments;
    while (total > 0) {
        r = self.Get();
        if (!r || r->IsFull()) break;
        if (IInteractor* who = payer.Get()) r->PlayHaptic(who);
        --total;
        CollectableObject bale = r->MakeBale(r->transform()->Position());
        ContainerSlot* slot = r->GetSlotByStateType(SlotState::Empty);
        if (!slot) {  // the pile shows its most: held unshown
            if (GameObject* go = bale.ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(r->StorageType(), go);
            // The object has gone back to the pool, so the held entry must let go of it; otherwise
            // DeleteMoney could match the entry with, or return, an object that is in use
            // elsewhere.
            bale.ActiveGameObject.Reset();
            r->AddItemToObjectDatas(bale);
            co_await WaitForFrames(1);
            continue;
        }
        slot->FillSlot(bale, PoolType::Empty, nullptr, false);
        Ref<ContainerSlot> target(slot);
        if (GameObject* go = bale.ActiveGameObject.Get()) {
            Transform* t = go->transform();
            t->SetParent(slot->transform(), false);
            t->SetLocalPosition(Vec3(0.0f));
            t->SetLocalScale(Vec3(0.0f));
            Tween::Scale(t, 1.0f, seconds);
            // Both tweens last the same time, and only this one has a callback, so the bale is
            // recorded once, when it has reached full size. Slot and register are looked up again
            // because either may be gone by then.
            Tween::LocalRotate(t, Quat(1, 0, 0, 0), seconds).OnComplete([self, target] {
                CashRegisterInteractable* s = self.Get();
                ContainerSlot* landed = target.Get();
                if (!s || !landed) return;
                landed->SetSlotState(SlotState::Filled);
                s->AddItemToObjectDatas(landed->GetSlotContent());
            });
        } else {
            slot->SetSlotState(SlotState::Filled);
            r->AddItemToObjectDatas(slot->GetSlotContent());
        }
        co_await WaitForFrames(1);
    }
    if (CashRegisterInteractable* s = self.Get()) --s->payments;
}

void CashRegisterInteractable::CollectMoney() {
    StartCoroutine(CollectMoneyRoutine(Ref<CashRegisterInteractable>(this)));
}

Routine CashRegisterInteractable::CollectMoneyRoutine(Ref<CashRegisterInteractable> self) {
    for (;;) {
        CashRegisterInteractable* r = self.Get();
        // Tested again after each bale, so bales that arrive during the collecting are taken too.
        // Twenty bales take about one second at 0.05 seconds each.
        if (!r || r->ownedItemAmount <= 0) break;
        co_await WaitForSeconds(COLLECT_INTERVAL_SECONDS);
        if (CashRegisterInteractable* s = self.Get()) s->DeleteMoney();
    }
    CashRegisterInteractable* r = self.Get();
    if (!r) co_return;
    r->UpdateCapacityText();
    // The emptied pile is written at once: the coins are already in the balance.
    r->StoreRecord();
}

void CashRegisterInteractable::DeleteMoney() {
    if (ownedItemAmount <= 0 || objectDatas.empty()) return;
    --ownedItemAmount;
    const PoolType storage = StorageType();
    ContainerSlot* slot =
        ownedItemAmount < static_cast<int>(slots.size()) ? FindSlotByStateType(SlotState::Filled) : nullptr;
    if (slot) {
        CollectableObject item = slot->EmptySlot(storage);
        GameObject* shown = item.ActiveGameObject.Get();
        // Credited as the bale leaves the pile; the icon only shows it.
        ExchangeService::DoExchange(CurrencyType::Coin, PerBale(), ExchangeMethod::UnChecked);
        EventService::Instance()->OnMoneyUpdate.Invoke();
        if (PanelManager::IsAvailable()) {
            PanelManager* panels = PanelManager::Instance();
            GamePlayPanel* hud = panels->GamePlayPanel();
            Camera* cam = Camera::main();
            if (Money* icon =
                    hud ? PoolingSystem::Instance()->Create<Money>(PoolType::MoneyUI, panels->PanelCanvas())
                        : nullptr) {
                // Needs the bale where it lay, so the object goes back to the pool only after the
                // icon has its starting point. Without a bale object or camera the icon starts at
                // the screen origin.
                const Vec3 from =
                    shown && cam ? cam->WorldToScreenPoint(shown->transform()->Position()) : Vec3(0.0f);
                icon->SetPosition(Vec3(from.x, from.y, 0.0f));
                const Vec2 to = hud->CoinTargetScreenPosition();
                icon->FillEffect(Vec3(to.x, to.y, 0.0f), ICON_SCATTER_SECONDS, ICON_DELAY_SECONDS,
                                 ICON_FLIGHT_SECONDS, ICON_RADIUS);
            }
        }
        if (shown) PoolingSystem::Instance()->Destroy(storage, shown);
        // The last entry is the default for a bale without an object. The list was checked as not
        // empty at the top, so end() - 1 exists.
        auto it = objectDatas.end() - 1;
        for (auto i = objectDatas.begin(); i != objectDatas.end(); ++i)
            if (shown && i->ActiveGameObject.Get() == shown) it = i;
        objectDatas.erase(it);
    } else {
        // Beyond the slots: loose coin, added once; a stray shown object still goes home.
        ExchangeService::DoExchange(CurrencyType::Coin, PerBale(), ExchangeMethod::UnChecked);
        EventService::Instance()->OnMoneyUpdate.Invoke();
        // Normally the last entry: of 12 bales the count is now 11, which is index 11. The minimum
        // keeps the index inside the list if it holds fewer entries than the count says.
        const std::size_t index = std::min(static_cast<std::size_t>(ownedItemAmount), objectDatas.size() - 1);
        if (GameObject* go = objectDatas[index].ActiveGameObject.Get())
            PoolingSystem::Instance()->Destroy(storage, go);
        objectDatas.erase(objectDatas.begin() + static_cast<std::ptrdiff_t>(index));
    }
    UpdateCapacityText();
}

// ---- display ----

void CashRegisterInteractable::UpdateCapacityText() {
    // Comes before the checks on the display parts, so a till without a text still keeps its
    // offline clock.
    LocalSave();
    Text* text = moneyCapacityText.Get();
    GameObject* up = moneyUpIcon.Get();
    GameObject* left = moneyLeftIcon.Get();
    if (!text || !up || !left) return;
    Transform* holder = text->transform()->parent();
    if (ownedItemAmount > 0) {
        char buffer[24];
        // Widened before multiplying, as 500,000 bales of 5,000 coins would already exceed a
        // 32-bit int. A 64-bit number needs at most 20 characters, so it fits; format_to_n adds no
        // terminator, hence the explicit length below.
        auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}",
                                    static_cast<long long>(ownedItemAmount) * PerBale())
                       .out;
        text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
        text->SetAlignment(TextAlignment::Left);
        left->SetActive(true);
        up->SetActive(false);
        if (holder) holder->gameObject()->SetActive(true);
    } else {
        if (holder) holder->gameObject()->SetActive(false);
        IsShowingText = false;
    }
}

// ---- queue ----

void CashRegisterInteractable::EnqueueCustomerToQueue(IInteractor* customer) {
    // A customer who is already queued is refused, and the end point must not move then, or it
    // would leave a gap in the line.
    if (queue.Enqueue(customer)) MoveEndPointOfQueue();
}

// Places count from 1, so the first customer stands on the starting point itself. With the default
// direction and offset, place 3 lies 2 units further along negative z. The sum is made in the
// parent's space and then converted, so the line turns with the station.
Vec3 CashRegisterInteractable::GetCustomerWaitPoint(int order) const {
    Transform* start = startingPointOfQueue.Get();
    if (!start) return transform()->Position();
    const Vec3 local =
        start->LocalPosition() + queueDirection * (queueOffset * static_cast<float>(order - 1));
    Transform* parent = start->parent();
    return parent ? parent->TransformPoint(local) : local;
}

Vec3 CashRegisterInteractable::GetCustomerWaitPoint(IInteractor* customer) const {
    const int place = queue.PlaceOf(customer);
    // Place 0 means not queued; such a customer is sent to the free place behind the line.
    return place > 0 ? GetCustomerWaitPoint(place) : GetNextCustomerWaitPoint();
}

Vec3 CashRegisterInteractable::GetNextCustomerWaitPoint() const {
    Transform* end = endPointOfQueue.Get();
    return end ? end->Position() : GetCustomerWaitPoint(queue.Count() + 1);
}

bool CashRegisterInteractable::CheckCustomerTurn(IInteractor* customer) const {
    return queue.CheckCustomerTurn(customer, Now());
}

Vec3 CashRegisterInteractable::GetCashierWaitPos() const {
    Transform* t = cashierWaitPoint.Get();
    return t ? t->Position() : transform()->Position();
}

void CashRegisterInteractable::MoveEndPointOfQueue() {
    if (Transform* end = endPointOfQueue.Get())
        end->SetLocalPosition(queueDirection * (queueOffset * static_cast<float>(queue.Count())));
}

void CashRegisterInteractable::DequeueCustomerFromQueueWithCheck(IInteractor* customer,
                                                                 bool dequeueWithDelay) {
    if (!dequeueWithDelay) {
        if (queue.Dequeue(customer, Now())) MoveEndPointOfQueue();
        return;
    }
    StartCoroutine(
        DequeueLater(Ref<CashRegisterInteractable>(this), Ref<IInteractor>(customer), DEQUEUE_DELAY_SECONDS));
}

Routine CashRegisterInteractable::DequeueLater(Ref<CashRegisterInteractable> self, Ref<IInteractor> customer,
                                               float delay) {
    co_await WaitForSeconds(delay);
    CashRegisterInteractable* r = self.Get();
    if (!r) co_return;
    // The clock is read after the wait, so the cashier's pace runs from the actual departure and
    // not from the request. The customer's Ref is resolved here for the same reason: it may have
    // changed during the delay.
    if (r->queue.Dequeue(customer.Get(), r->Now())) r->MoveEndPointOfQueue();
}

}  // namespace tt
