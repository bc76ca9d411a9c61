/*
 * Hands the opener's close action from Keep to Close, and reports the panel busy while its reward
 * waits for an ad.
 */
#include "ui/reward_panel.h"

#include "economy/money_reward.h"

namespace tt {

void RewardPanel::Reflect(Reflector& r) {
    BasePanel::Reflect(r);
    r.Field("MoneyReward", moneyReward);
}

void RewardPanel::Keep(IInteractor* who, const Action& close) {
    interactor = who;
    closeAction = close;
}

void RewardPanel::Close() {
    if (tt::MoneyReward* reward = moneyReward.Get()) reward->Embed();
    // Emptied before the call, so a Close made from inside the action cannot run it again.
    Action close = std::move(closeAction);
    closeAction = {};
    if (close) close();
}

bool RewardPanel::Busy() const {
    const tt::MoneyReward* reward = moneyReward.Get();
    return reward && reward->IsWaitingForAd();
}

}  // namespace tt
