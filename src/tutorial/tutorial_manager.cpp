#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "core/configuration_service.h"
#include "core/coroutine_dispatcher.h"
#include "core/data_service.h"
#include "economy/exchange_service.h"
#include "economy/unlock_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::Awake() {
    completedTutorialTypes = UnlockManager::Instance()->GetUnlocks(InventoryType::TutorialStep);
    DataService::SetWriteGate(this, [this] { return IsTutorialCompleted(TutorialType::DropSourceTutorial); });
}

void TutorialManager::OnEnable() {
    Listen(ExchangeService::OnDoExchange(CurrencyType::Coin), [this](CurrencyType, int applied, int) {
        if (applied >= 0) CheckMoneyRequiredTutorialsState("shop_registerdesk", 0);
    });
}

void TutorialManager::OnDestroy() { DataService::ClearWriteGate(this); }

bool TutorialManager::IsTutorialCompleted(TutorialType type) const {
    if (!ConfigurationService::Configurations().CheckTutorial) return true;
    int n = static_cast<int>(type);
    return std::find(completedTutorialTypes.begin(), completedTutorialTypes.end(), n) != completedTutorialTypes.end();
}

void TutorialManager::TutorialComplete(TutorialType type, bool sendEvent) {
    int n = static_cast<int>(type);
    if (std::find(completedTutorialTypes.begin(), completedTutorialTypes.end(), n) != completedTutorialTypes.end())
        return;
    completedTutorialTypes.push_back(n);
    UnlockManager::Instance()->Unlock(InventoryType::TutorialStep, n);
    (void)sendEvent;
    OnTutorialRecorded.Invoke(type);
}

void TutorialManager::SetPlaying(TutorialType type, bool playing) {
    if (playing) ActiveTutorialType = type;
    isTutorialPlaying = playing;
}

void TutorialManager::CheckMoneyRequiredTutorialsState(const char* /*interactionId*/, int ownedItemAmount) {
    if (IsTutorialCompleted(TutorialType::CollectMoneyStackTutorial)) return;
    if (ownedItemAmount > 0 || !CheckTutorialPlaying(TutorialType::CollectMoneyStackTutorial)) return;
    CoroutineDispatcher::ExecuteWithDelay(
        1.0f, [this] { OnTutorialComplete.Invoke(TutorialType::CollectMoneyStackTutorial); }, this);
}

}  // namespace tt
