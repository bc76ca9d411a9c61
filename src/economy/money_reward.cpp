/*
 * Runs a reward button whose payout depends on where a swinging needle stops, and which pays after
 * a rewarded advertisement. Init chooses between two states, ready and cool-down; Update swings
 * the needle in the first and refreshes the remaining time in the second, going back to ready when
 * it runs out. A click freezes the needle and requests the advertisement. Success starts the
 * cool-down, runs the caller's action, pays and later hides the panel, while failure sets the
 * needle moving again. waitingForAd spans the time from click to answer.
 */
#include "economy/money_reward.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/configuration_service.h"
#include "core/cool_down.h"
#include "core/event_service.h"
#include "core/pooling_system.h"
#include "core/time_display_utility.h"
#include "core/timestamp.h"
#include "economy/exchange_service.h"
#include "economy/money.h"
#include "economy/money_ledger.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ad_manager.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"
#include "ui/reward_warnings.h"

namespace tt {

TT_REGISTER_COMPONENT(MoneyReward)

void MoneyReward::Reflect(Reflector& r) {
    r.Field("AngleAndValues", angleAndValues);
    r.Field("Duration", duration);
    r.Field("RewardButton", rewardButton);
    r.Field("ButtonIcon", buttonIcon);
    r.Field("ButtonTextField", buttonTextField);
    r.Field("ButtonBlock", buttonBlock);
    r.Field("Indicator", indicator);
}

void MoneyReward::Init(PopupType type, std::int64_t finishTime, int waitTime, std::string_view rewardName,
                       int reward, Action onRewarded) {
    Subscribe();
    panelType = type;
    // Negative waits and rewards are raised to 0; a reward of 0 makes Pay return without doing
    // anything.
    coolDownWaitTime = std::max(waitTime, 0);
    addRewardName = std::string(rewardName);
    levelReward = std::max(reward, 0);
    // The plain reward stands until the needle first lies between two marks.
    adReward = levelReward;
    clickButtonAction = std::move(onRewarded);
    if (CoolDown::Remaining(finishTime, Timestamp::Now(), coolDownWaitTime) > 0)
        EnterCooldown(finishTime);
    else
        EnterReady();
}

void MoneyReward::Embed() {
    // Stops and straightens the needle and drops the click handler; Init has to run again before
    // the button responds.
    swinging = false;
    swingSeconds = 0.0f;
    needleAngle = 0.0f;
    if (Transform* t = indicator.Get()) t->SetLocalEulerAngles(Vec3(0.0f));
    Unsubscribe();
}

void MoneyReward::OnDisable() {
    Unsubscribe();
}

void MoneyReward::Subscribe() {
    // Init may run again on the same panel, and a leftover handler would make one click count
    // twice.
    Unsubscribe();
    if (Button* b = rewardButton.Get())
        clickSubscription = b->OnClick.Subscribe(this, [this] { OnRewardButtonClick(); });
}

void MoneyReward::Unsubscribe() {
    // 0 stands for no subscription, so Embed followed by OnDisable is harmless.
    if (clickSubscription == 0) return;
    if (Button* b = rewardButton.Get()) b->OnClick.Unsubscribe(clickSubscription);
    clickSubscription = 0;
}

void MoneyReward::EnterReady() {
    isInCooldown = false;
    coolDownTimer = 0;
    if (GameObject* block = buttonBlock.Get()) block->SetActive(false);
    if (Button* b = rewardButton.Get()) b->SetInteractable(true);
    // The swing restarts from rest, with the time, the angle and the indicator set to zero
    // together so that they agree.
    swinging = true;
    swingSeconds = 0.0f;
    needleAngle = 0.0f;
    if (Transform* t = indicator.Get()) t->SetLocalEulerAngles(Vec3(0.0f));
    if (Text* text = buttonTextField.Get()) text->SetText(fmt::format("${}", adReward));
}

void MoneyReward::EnterCooldown(std::int64_t finishTime) {
    isInCooldown = true;
    swinging = false;
    coolDownFinishTime = finishTime;
    // Worked out now, not on the next frame: a timer left at 0 would end the
    // cool-down at once and let the next advertisement pay again.
    coolDownTimer = CoolDown::Remaining(coolDownFinishTime, Timestamp::Now(), coolDownWaitTime);
    if (GameObject* block = buttonBlock.Get()) block->SetActive(true);
    if (Button* b = rewardButton.Get()) b->SetInteractable(false);
    RefreshCooldownText();
}

void MoneyReward::RefreshCooldownText() {
    if (Text* text = buttonTextField.Get())
        text->SetText(TimeDisplayUtility::GetClockTimeTextJustMinutes(static_cast<double>(coolDownTimer)));
}

// Maps the needle's angle to the range from -360 up to, but not including, 0: both -30 and 330
// give -30, and 0 gives -360.
float MoneyReward::IndicatorAngle() const {
    float z = std::fmod(needleAngle, 360.0f);
    if (z < 0.0f) z += 360.0f;
    return z - 360.0f;
}

// The marks must be in falling order of angle, and a match takes the value of the lower mark of
// the pair. With marks at 0, -60 (value 2) and -120 (value 3), an angle of -75 gives 3. The first
// mark's own value is not used, and an angle exactly on a mark, or outside them all, gives 0.
int MoneyReward::MultiplierAt(float angle, const std::vector<AngleAndValue>& marks) {
    int found = 0;
    for (std::size_t i = 0; i + 1 < marks.size(); ++i)
        if (angle < static_cast<float>(marks[i].Angle) && angle > static_cast<float>(marks[i + 1].Angle))
            found = marks[i + 1].MultipleValue;
    return found;
}

void MoneyReward::Update() {
    if (isInCooldown) {
        // Worked out from the clock each frame rather than counted down, so time spent disabled
        // counts too.
        coolDownTimer = CoolDown::Remaining(coolDownFinishTime, Timestamp::Now(), coolDownWaitTime);
        if (coolDownTimer <= 0) {
            EnterReady();
            return;
        }
        RefreshCooldownText();
        return;
    }
    if (!swinging) return;
    // Panels may open over a paused game: the needle runs on real time.
    const float leg = std::max(duration * 0.5f, 0.01f);
    // One full swing is two legs, out and back; the lower bound on leg keeps a duration of 0 from
    // dividing by zero.
    swingSeconds = std::fmod(swingSeconds + Time::UnscaledDeltaTime(), 2.0f * leg);
    // Rises from 0 to 1 and falls back: with a leg of 1 s, both 0.5 s and 1.5 s give 0.5.
    const float phase = swingSeconds < leg ? swingSeconds / leg : 2.0f - swingSeconds / leg;
    needleAngle = SWING_DEGREES * phase;
    if (Transform* t = indicator.Get()) t->SetLocalEulerAngles(Vec3(0.0f, 0.0f, needleAngle));
    // A multiplier of 0 keeps the last amount, so the label does not flicker as the needle crosses
    // a mark.
    if (const int multiplier = MultiplierAt(IndicatorAngle(), angleAndValues); multiplier > 0) {
        // A level reward of 40 with a multiplier of 3 shows 120; the text is rebuilt only when the
        // amount changes.
        const int shown = levelReward * multiplier;
        if (shown != adReward) {
            adReward = shown;
            if (Text* text = buttonTextField.Get()) text->SetText(fmt::format("${}", adReward));
        }
    }
}

void MoneyReward::OnRewardButtonClick() {
    if (isInCooldown || waitingForAd) return;
    waitingForAd = true;
    swinging = false;  // the amount shown is the amount paid
    // The answer may come after this component is gone, so the callbacks hold a Ref and do nothing
    // once it is empty.
    Ref<MoneyReward> self(this);
    AdManager::ShowRewarded(
        addRewardName,
        [self] {
            if (MoneyReward* m = self.Get()) m->OnRewarded();
        },
        [self] {
            if (MoneyReward* m = self.Get()) m->OnAdFail();
        },
        [self] {
            if (MoneyReward* m = self.Get()) m->OnAdFail();
        });
}

void MoneyReward::OnRewarded() {
    if (!waitingForAd) return;  // one advertisement pays once
    waitingForAd = false;
    // Read before the caller's action runs, since that action could call Init and reset adReward.
    const int coins = adReward;
    EnterCooldown(CoolDown::FinishFrom(Timestamp::Now(), coolDownWaitTime));
    if (clickButtonAction) clickButtonAction();
    Pay(coins);
    // An inactive panel is already out of sight, so it needs no delayed hiding.
    if (gameObject()->activeInHierarchy()) StartCoroutine(HidePanelLater(Ref<MoneyReward>(this), panelType));
}

void MoneyReward::OnAdFail() {
    waitingForAd = false;
    // The needle goes on from where the click stopped it, unless Init has put the panel in
    // cool-down meanwhile.
    if (!isInCooldown) swinging = true;
    RewardWarnings::Show(RewardWarnings::AD_NOT_READY);
}

void MoneyReward::Pay(int coins) {
    if (coins <= 0) return;
    // Credited now, with the cool-down just recorded; the icons only show it.
    ExchangeService::DoExchange(CurrencyType::Coin, coins, ExchangeMethod::UnChecked);
    MoneyLedger::Earned(panelType == PopupType::TipBoxPanel ? EarnSource::TipBox : EarnSource::Reward, coins);
    EventService::Instance()->OnMoneyUpdate.Invoke();
    const int perBale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
    // Whole bales only: 25 coins at 10 per bale send 2 icons, and a reward smaller than one bale
    // is paid with none.
    const int icons = coins / perBale;
    PanelManager* panels = PanelManager::IsAvailable() ? PanelManager::Instance() : nullptr;
    GamePlayPanel* hud = panels ? panels->GamePlayPanel() : nullptr;
    Vec2 from(0.0f);
    if (Transform* t = buttonIcon.Get()) {
        if (RectTransform* rt = t->gameObject()->GetComponent<RectTransform>())
            from = rt->PivotScreenPosition();
    }
    const Vec2 to = hud ? hud->CoinTargetScreenPosition() : Vec2(0.0f);
    for (int i = 0; i < icons; ++i) {
        // Under the main canvas itself, not this panel: the panel closes before they land.
        Money* icon = hud ? PoolingSystem::Instance()->Create<Money>(PoolType::MoneyUI, panels->PanelCanvas())
                          : nullptr;
        // Without a HUD or a pooled icon the show ends here; the coins are already in the balance.
        if (!icon) break;
        // Must come before FillEffect, which scatters the icon around its current position, and a
        // pooled one still sits where its last use left it.
        icon->SetPosition(Vec3(from.x, from.y, 0.0f));
        icon->FillEffect(Vec3(to.x, to.y, 0.0f),
                         Random::Range(ICON_SCATTER_MIN_SECONDS, ICON_SCATTER_MAX_SECONDS),
                         Random::Range(ICON_SCATTER_MIN_SECONDS, ICON_SCATTER_MAX_SECONDS),
                         ICON_FLIGHT_SECONDS, ICON_RADIUS);
    }
}

// Waits in real time, so a paused game does not keep the panel open. The type is passed by value
// because a new Init could change panelType during the wait.
Routine MoneyReward::HidePanelLater(Ref<MoneyReward> self, PopupType type) {
    co_await WaitForSecondsRealtime(HIDE_PANEL_DELAY_SECONDS);
    if (!self) co_return;
    if (PanelManager::IsAvailable()) PanelManager::Instance()->Hide(type);
}

}  // namespace tt
