/*
 * Awake seeds the State entry and reads it into memory, OnEnable subscribes to finished tutorial
 * steps, and each such event re-reads the entry and may overwrite it. The saved entry, when there
 * is one, outranks the member.
 */
#include "economy/rate_manager.h"

#include "core/data_service.h"
#include "core/remote_config_manager.h"
#include "core/timestamp.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(RateManager)

namespace {
StateMap& States() {
    return DataService::Dictionary<StateMap>();
}
}  // namespace

void RateManager::Awake() {
    Load();
}

void RateManager::OnEnable() {
    Listen(TutorialManager::Instance()->OnTutorialComplete,
           [this](TutorialType type) { CheckRateUsShowByTutorialType(type); });
}

void RateManager::Load() {
    StateMap& states = States();
    if (!states.Contains(StateType::RateUsTime)) states.Set(StateType::RateUsTime, 0);
    lastRateUsShowTime = Timestamp::FromSavedSlot(*states.Find(StateType::RateUsTime));
}

void RateManager::Save() {
    States().Set(StateType::RateUsTime, Timestamp::ToSavedSlot(lastRateUsShowTime));
}

void RateManager::CheckRateUsShowByTutorialType(TutorialType) {
    const std::int64_t days = RemoteConfigManager::Instance()->GetIntConfig("RateDayRange", 0);
    const std::int64_t now = Timestamp::NowLocal();
    const int* stored = States().Find(StateType::RateUsTime);
    const std::int64_t last = stored ? Timestamp::FromSavedSlot(*stored) : lastRateUsShowTime;
    // The gap must be exceeded, not just reached: 3 days are 3 * 86400 = 259200 seconds, so a
    // check exactly that much later fails and one at 259201 passes.
    if (last + days * 86400 < now) {
        completedLevelCount = 0;
        lastRateUsShowTime = now;
        Save();
    }
}

}  // namespace tt
