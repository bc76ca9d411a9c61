/*
 * Runs a payment made in coins by staying close to an object: coins leave the balance as bales,
 * each bale flies to the price sign, and the price drops when it lands. StartPayRun starts a wait
 * that checks the payer and then hands over to PayCost, which takes and launches bales until the
 * price is covered, the coins run out or the interaction is interrupted. TakeBale and LandBale
 * keep the in-flight counters in step. Disabling or destroying the object lands the remaining
 * bales at once, so coins already taken still count.
 */
#include "expansion/base_expend.h"

#include <fmt/format.h>

#include <algorithm>

#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "carry/cpi_back_carry_point.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/game_utility.h"
#include "core/interactable_save_service.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/expendable_save_data.h"
#include "interactables/interaction_manager.h"
#include "presentation/audio_service.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt {

namespace {
bool IsPlayer(IInteractor* interactor) {
    return interactor && interactor->characterType() == CharacterType::Saler;
}

int CoinBalance() {
    return ExchangeService::GetValue(CurrencyType::Coin, 0);
}

// Falls back to half a second without an interactor, a controller or a positive value, so the
// delays PayCost derives from it are never zero or negative.
float TransportTimeOf(IInteractor* interactor) {
    ICharacterController* c = interactor ? interactor->characterController() : nullptr;
    const float seconds = c ? c->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
    return seconds > 0.0f ? seconds : 0.5f;
}
}  // namespace

void BaseExpend::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("Cost", cost);
    r.Field("CostText", costText);
    r.Field("ExpendImage", expendImage);
    r.Field("CostUI", CostUI);
    r.Field("RewardedAdUI", rewardedAdUI);
    r.Field("PayFillBar", payFillBar);
    r.Field("UnlocksWithAd", unlocksWithAd);
}

void BaseExpend::OnEnable() {
    // Reserved up front so the first bales of a run need no allocation; TakeBale still grows the
    // list when every slot is in use.
    bales.reserve(BALE_SLOTS_RESERVED);
    InteractableSaveService::Instance()->AddSaveable(this);
    if (rewardedAdUI && CostUI) {
        rewardedAdUI->SetActive(unlocksWithAd);
        CostUI->SetActive(!unlocksWithAd);
    }
    Interactable::OnEnable();
}

void BaseExpend::OnDisable() {
    // The coins of flying bales have already left the balance, so they are landed here rather than
    // dropped.
    SettleBales();
    Interactable::OnDisable();
}

void BaseExpend::OnDestroy() {
    SettleBales();
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    Interactable::OnDestroy();
}

// ---- record ----

void BaseExpend::LoadData() {
    // cost must still hold the authored price here: the paid fraction and the saved record are
    // both measured against this copy.
    baseCost = cost;
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    if (saved) {
        std::string reason;
        if (std::optional<ExpendableSaveData> record = ExpendableSaveData::Parse(*saved, reason)) {
            // The record says what is left of the authored price, never a price of its own.
            cost = std::min(record->Cost, baseCost);
            // With an authored price of 200, a record of 300 of 300 is capped to 200 and a record
            // of 50 of 100 leaves 50; both are logged.
            if (record->Cost > baseCost || record->BaseCost != baseCost)
                Log::Warning("{}: saved cost {} of {} read against the authored price {}: {} left to pay",
                             InteractionId, record->Cost, record->BaseCost, baseCost, cost);
        } else {
            Log::Error("{}: saved record is unusable ({}); the authored price {} is used", InteractionId,
                       reason, cost);
        }
    }
    if (Image* fill = payFillBar.Get()) fill->SetFillAmount(PaidFraction());
    RefreshPriceText();
}

std::string BaseExpend::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

void BaseExpend::WriteSerializedData(std::string& out) const {
    // Saves the price as if the flying bales had landed, because their coins are already gone from
    // the balance.
    ExpendableSaveData{.Cost = std::max(0, CostAfterLandings()), .BaseCost = baseCost}.FormatInto(out);
}

float BaseExpend::PaidFraction() const {
    // A price of zero counts as fully paid, which also avoids a division by zero. A base of 200
    // with 50 left gives 150 / 200 = 0.75.
    if (baseCost <= 0) return 1.0f;
    const float paid = static_cast<float>(baseCost) - static_cast<float>(cost);
    return std::clamp(paid / static_cast<float>(baseCost), 0.0f, 1.0f);
}

void BaseExpend::RefreshPriceText() {
    Text* text = costText.Get();
    // Ad unlocks stop here, otherwise the price sign hidden in OnEnable would be switched on
    // again.
    if (!text || unlocksWithAd) return;
    if (CostUI) CostUI->SetActive(true);
    text->SetText(fmt::format(PRICE_FORMAT, std::max(0, cost)));
    if (Image* image = expendImage.Get()) image->gameObject()->SetActive(true);
}

void BaseExpend::SetPriceVisible(bool visible) {
    if (GameObject* sign = CostUI.Get()) sign->SetActive(visible && !unlocksWithAd);
}

// ---- the payment run ----

void BaseExpend::BeginInteraction() {
    isBroken = false;
    // Each coroutine carries the serial it started with and passes it to Interrupted, so a run
    // left from an earlier interaction can be told from the current one.
    ++interactionSerial;
}

void BaseExpend::StartPayRun(IInteractor* interactor, Action callback) {
    StartCoroutine(WaitThenPay(this, interactor, std::move(callback), interactionSerial));
}

// A payer who is out of range or still walking ends the interaction. A missing character
// controller counts as standing still, but the interactor and its carry controller must exist.
BaseExpend::AfterWait BaseExpend::DecideAfterWait(IInteractor* interactor) {
    ICharacterController* c = interactor->characterController();
    if (!InteractionManager::CheckInRange(interactor->carryController()->transform(), this, true) ||
        (c && c->IsCharacterWalking()))
        return AfterWait::End;
    return AfterWait::Pay;
}

// Takes Refs because the object or the payer can be destroyed during a wait; both are looked up
// again after it.
Routine BaseExpend::WaitThenPay(Ref<BaseExpend> self, Ref<IInteractor> who, Action callback,
                                std::uint32_t serial) {
    for (;;) {
        co_await WaitForSeconds(ConfigurationService::Configurations().WaitBeforePayDelay);
        BaseExpend* s = self.Get();
        IInteractor* interactor = who.Get();
        // The interaction ended meanwhile: so does its wait.
        if (!s || !interactor || s->Interrupted(serial)) co_return;
        const AfterWait next = s->DecideAfterWait(interactor);
        if (next == AfterWait::End) {
            if (callback) callback();
            co_return;
        }
        // An answer other than End or Pay goes round for another full delay.
        if (next == AfterWait::Pay) break;
    }
    co_await PayCost(self, who, std::move(callback), serial);
}

Routine BaseExpend::PayCost(Ref<BaseExpend> self, Ref<IInteractor> who, Action callback,
                            std::uint32_t serial) {
    // An earlier run still landing its last bales finishes first: one run takes coins at a time.
    co_await WaitWhile([self] { return self && self->runActive; });
    BaseExpend* s = self.Get();
    if (!s || !who || s->Interrupted(serial)) co_return;
    // Set only after the check above, so a run that quits there cannot leave the flag on and block
    // the next one in WaitWhile.
    s->runActive = true;

    const GameConfigurations& cfg = ConfigurationService::Configurations();
    const int step = std::max(1, cfg.MoneyPerOneBale);
    const float moveDuration = TransportTimeOf(who.Get());
    const int factor = s->cost > FAST_PAY_ABOVE_COINS ? 2 : 1;
    const CollectableObjectData* money =
        CollectableObjectService::GetCollectableObjectData(CollectableObjectService::MONEY_BALE_ID);
    const float onAir = std::max(1.0f, money ? money->itemOnAir : 5.0f);
    // Spaces launches so that about onAir bales fly at once: 0.5 s with 5 on air gives 0.1 s
    // between bales, or 0.05 s when the factor is 2.
    const float moveDelay = moveDuration / (onAir * static_cast<float>(factor));
    const int soundPerMoney = std::max(1, factor * cfg.SoundPerMoney);
    int pitchCount = 0;
    s->SetCoinEnlarge(who.Get(), true);

    for (;;) {
        s = self.Get();
        IInteractor* interactor = who.Get();
        if (!s || !interactor || s->Interrupted(serial)) break;
        // cost falls only on landing, so the amount still to take must allow for bales in the air;
        // going by cost alone would take too much.
        const int pending = s->CostAfterLandings();
        const int balance = CoinBalance();
        if (s->cost <= 0 || pending <= 0 || balance <= 0) break;
        if (!s->CheckExtraConditions(interactor)) break;
        // The smallest limit wins: a step of 10 with 25 pending and a balance of 7 takes 7, so
        // neither the price nor the balance is overshot.
        const int slot = s->TakeBale(interactor, std::min({step, pending, balance}));
        if (slot < 0) break;
        if (IsPlayer(interactor)) {
            // The pitch climbs one step per sound: with soundPerMoney at 4, bales 0, 4 and 8 play
            // at 0, 1 and 2 times the configured value.
            if (pitchCount % soundPerMoney == 0)
                AudioService::Play(AudioType::MoneyDropSound,
                                   static_cast<float>(pitchCount / soundPerMoney) * cfg.PitchAccelaration);
            ++pitchCount;
        }
        s->PlayHaptic(interactor);
        // The bale shows on her back for a moment, then jumps while the next one leaves.
        co_await WaitForSeconds(moveDelay);
        // Launched even if the interaction ended during the delay, since the coins are already
        // taken; the top of the loop then stops the run.
        if (BaseExpend* live = self.Get()) live->LaunchBale(slot, moveDuration);
    }

    // The outcome is judged after the last landing, because LandBale is what brings cost down to
    // zero.
    co_await WaitWhile([self] { return self && self->balesInFlight > 0; });
    s = self.Get();
    if (!s) co_return;
    s->SetCoinEnlarge(who.Get(), false);
    s->runActive = false;
    if (s->cost <= 0) {
        // Paid in full: bought even when she stepped off while the last bale flew.
        s->cost = 0;
        s->OnPaidInFull();
        // The purchase stands either way, but the callback belongs to the interaction that began
        // this run and is skipped once that has ended.
        if (!s->Interrupted(serial) && callback) callback();
        co_return;
    }
    if (s->Interrupted(serial)) co_return;
    // Out of coins or out of sight: the interaction ends with the rest still owed.
    if (callback) callback();
}

int BaseExpend::TakeBale(IInteractor* interactor, int coins) {
    // The coins are removed first, so a refusal returns before any slot or counter has changed and
    // PayCost simply stops taking.
    if (coins <= 0 || !InteractionManager::Instance()->RemoveCashFromMainInteractor(coins, PaymentKind()))
        return -1;
    std::size_t index = 0;
    while (index < bales.size() && bales[index].used) ++index;
    // Growing can move the elements, so the reference is taken afterwards and callers get an index
    // instead of a pointer.
    if (index == bales.size()) bales.emplace_back();
    FlyingBale& bale = bales[index];
    bale.used = true;
    bale.coins = coins;
    // Marks this use of the slot: a completion that holds generation 3 is ignored once the slot
    // has reached 4.
    ++bale.generation;
    coinsInFlight += coins;
    ++balesInFlight;

    // Its look: a pooled bale where the next one would sit on her back.
    CarryController* carry = interactor->carryController();
    auto* pouch =
        carry ? dynamic_cast<CPI_BackCarryPoint*>(carry->GetCarryPoint(CarryPointType::Back, true)) : nullptr;
    GameObject* go = PoolingSystem::Instance()->Create(PoolType::Money);
    bale.go = go;
    // The look is optional: without a pooled object the bale still counts, and LaunchBale lands it
    // immediately.
    if (go) {
        Transform* t = go->transform();
        if (pouch) {
            t->SetPosition(pouch->GetNextSlotPosition(true, 1));
            t->SetRotation(pouch->transform()->Rotation() *
                           Quat(glm::radians(pouch->GetTargetRotation(false))));
        } else if (carry) {
            t->SetPosition(carry->transform()->Position() + Vec3(0.0f, 1.2f, 0.0f));
        }
        t->SetLocalScale(Vec3(1.0f));
    }
    return static_cast<int>(index);
}

void BaseExpend::LaunchBale(int slot, float moveDurationSeconds) {
    FlyingBale& bale = bales[static_cast<std::size_t>(slot)];
    // SettleBales may have landed the bale during the delay before its launch.
    if (!bale.used) return;
    const std::uint32_t generation = bale.generation;
    GameObject* go = bale.go.Get();
    GameObject* sign = CostUI.Get();
    // With nothing to move, nowhere to fly or no flight time, the bale lands now so its coins
    // still lower the price.
    if (!go || !sign || moveDurationSeconds <= 0.0f) {
        LandBale(slot, generation, moveDurationSeconds);
        return;
    }
    Transform* t = go->transform();
    const Vec3 target = sign->transform()->Position();
    const float power = GameUtility::FitJumpOnScreen(
        t->Position(), target, std::max(GameUtility::GetJumpPower(t, target), MIN_JUMP_POWER));
    // The completion holds a Ref and the generation, so it does nothing if the object is gone or
    // the slot was reused meanwhile.
    Tween::Jump(t, target, power, 1, moveDurationSeconds)
        .SetEase(ConfigurationService::Configurations().TileUnlockAnimEase)
        .OnComplete([self = Ref<BaseExpend>(this), slot, generation, moveDurationSeconds] {
            if (BaseExpend* s = self.Get()) s->LandBale(slot, generation, moveDurationSeconds);
        });
}

void BaseExpend::LandBale(int slot, std::uint32_t generation, float fillSeconds) {
    FlyingBale& bale = bales[static_cast<std::size_t>(slot)];
    if (!bale.used || bale.generation != generation) return;
    bale.used = false;
    // Price and in-flight coins drop together: 30 owed with two bales of 10 flying becomes 20 owed
    // with 10 flying, so the uncovered part stays 10.
    cost = std::max(0, cost - bale.coins);
    coinsInFlight -= bale.coins;
    --balesInFlight;
    if (GameObject* go = bale.go.Get()) {
        // Stopped before the object returns to the pool, or the old jump could go on moving it
        // after its next use begins.
        Tween::KillTarget(go->transform());
        PoolingSystem::Instance()->Destroy(PoolType::Money, go);
    }
    bale.go.Reset();
    ShowFill(fillSeconds);
    RefreshPriceText();
}

void BaseExpend::SettleBales() {
    // Zero seconds sets the bar directly instead of starting a tween. Landed slots are skipped, so
    // OnDisable followed by OnDestroy counts each bale once.
    for (std::size_t i = 0; i < bales.size(); ++i)
        if (bales[i].used) LandBale(static_cast<int>(i), bales[i].generation, 0.0f);
}

void BaseExpend::ShowFill(float seconds) {
    Image* fill = payFillBar.Get();
    if (!fill) return;
    // Bales can land faster than the bar fills, so the previous tween is stopped before a new one
    // drives the same amount.
    Tween::KillTarget(fill);
    const float target = PaidFraction();
    if (seconds <= 0.0f || !gameObject()->activeInHierarchy()) {
        fill->SetFillAmount(target);
        return;
    }
    // Both tween functions hold a Ref because the image may be destroyed before the fill ends.
    Ref<Image> ref = fill;
    Tween::To(
        fill, [ref] { return ref ? ref->fillAmount() : 0.0f; },
        [ref](float v) {
            if (Image* f = ref.Get()) f->SetFillAmount(v);
        },
        target, seconds);
}

void BaseExpend::SetCoinEnlarge(IInteractor* interactor, bool on) {
    // Other characters pay without touching the coin display, and a missing panel only skips the
    // effect.
    if (!IsPlayer(interactor) || !PanelManager::IsAvailable()) return;
    GamePlayPanel* panel = PanelManager::Instance()->GetGamePlayPanel();
    if (!panel) return;
    if (on)
        panel->ShowEnlargeEffectByType(CurrencyType::Coin);
    else
        panel->HideEnlargeEffectByType(CurrencyType::Coin);
}

}  // namespace tt
