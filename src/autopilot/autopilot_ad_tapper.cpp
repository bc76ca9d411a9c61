/*
 * Checks the ATM and tip-box panels each frame and moves each from open, to tapped, to hidden.
 * Closing a panel clears its open time and tapped flag but keeps lastTapTime, so a quick reopening
 * is not tapped again. Both panels share one idleSeconds count for closing.
 */
#include "autopilot/autopilot_ad_tapper.h"

#include "autopilot/autopilot_watch_ad_goal.h"
#include "economy/money_reward.h"
#include "engine/time.h"
#include "ui/panel_manager.h"
#include "ui/reward_panel.h"

namespace tt {

TT_REGISTER_COMPONENT(AutopilotAdTapper)

void AutopilotAdTapper::Update() {
    if (!PanelManager::IsAvailable()) return;
    Watch(PopupType::ATMPanel, atm);
    Watch(PopupType::TipBoxPanel, tipBox);
}

void AutopilotAdTapper::Watch(PopupType type, PanelWatch& watch) {
    float& openSeconds = watch.openSeconds;
    bool& tapped = watch.tapped;
    PanelManager* panels = PanelManager::Instance();
    if (!panels->IsPanelShowed(type, true)) {
        openSeconds = 0.0f;
        tapped = false;
        return;
    }
    auto* panel = dynamic_cast<RewardPanel*>(panels->GetPopup(type));
    MoneyReward* reward = panel ? panel->Reward() : nullptr;
    if (!reward) return;
    // Held at zero while the ad is awaited, so the 1.5 seconds before closing start when it ends.
    if (reward->IsWaitingForAd()) {
        idleSeconds = 0.0f;
        return;
    }
    openSeconds += Time::UnscaledDeltaTime();
    const float now = Time::TimeSinceStart();
    if (!tapped && !reward->IsInCooldown() &&
        now - watch.lastTapTime >= AutopilotWatchAdGoal::RETRY_SECONDS) {
        // A tap is due but too early; returning here keeps the wait out of the idle time.
        if (openSeconds < TAP_AFTER_SECONDS) return;
        tapped = true;
        watch.lastTapTime = now;
        ++taps;
        idleSeconds = 0.0f;
        reward->OnRewardButtonClick();
        return;
    }
    // Tapped and answered, or nothing to tap: close it a moment later.
    idleSeconds += Time::UnscaledDeltaTime();
    if (idleSeconds >= CLOSE_AFTER_SECONDS) {
        idleSeconds = 0.0f;
        panels->Hide(type);
    }
}

}  // namespace tt
