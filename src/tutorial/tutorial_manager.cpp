/*
 * Runs the tutorial's steps and keeps the record of which are done. Awake fills the table of step
 * objects and loads the saved list, and OnEnable then wires coin exchanges and the player's item
 * counts to the steps' own completion checks. CheckTutorial starts a step and hands it a callback;
 * that callback goes through TutorialComplete, which updates the list, the saved unlocks,
 * analytics and listeners, in that order. The list also decides whether the game may be saved, so
 * the last step both opens that gate and triggers the first write.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "core/configuration_service.h"
#include "core/coroutine_dispatcher.h"
#include "core/data_service.h"
#include "economy/exchange_service.h"
#include "economy/unlock_manager.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "services/analytics_manager.h"
#include "tutorial/collect_money_stack_tutorial.h"
#include "tutorial/collect_source_tutorial.h"
#include "tutorial/drop_source_tutorial.h"
#include "tutorial/guidance.h"
#include "tutorial/tile_unlock_tutorial.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::Awake() {
    RegisterStep(TutorialType::CollectMoneyStackTutorial, std::make_unique<CollectMoneyStackTutorial>());
    RegisterStep(TutorialType::TileUnlockTutorial, std::make_unique<TileUnlockTutorial>());
    RegisterStep(TutorialType::CollectSourceTutorial, std::make_unique<CollectSourceTutorial>());
    RegisterStep(TutorialType::DropSourceTutorial, std::make_unique<DropSourceTutorial>());
    // From here on this list is a working copy of the saved one; TutorialComplete adds to both so
    // they stay equal.
    completedTutorialTypes = UnlockManager::Instance()->GetUnlocks(InventoryType::TutorialStep);
    // The gate asks again on each call, so it opens as soon as the drop step is in the list, or at
    // once when the configuration turns the tutorial check off.
    DataService::SetWriteGate(this, [this] { return IsTutorialCompleted(TutorialType::DropSourceTutorial); });
}

void TutorialManager::OnEnable() {
    Guidance::Instance();  // leads on once the steps are done
    Listen(ExchangeService::OnDoExchange(CurrencyType::Coin), [this](CurrencyType, int applied, int) {
        // A negative amount, coins going out, is ignored; zero still passes.
        if (applied >= 0) CheckMoneyRequiredTutorialsState("shop_registerdesk", 0);
    });
    // The player's carry controller reports her raw-item count after each pick-up and drop.
    Listen(CarryController::OnTutorialProgress(), [](TutorialType step, int count) {
        if (step == TutorialType::CollectSourceTutorial)
            CollectSourceTutorial::CheckTutorialCompleteState(count);
        else if (step == TutorialType::DropSourceTutorial)
            DropSourceTutorial::CheckTutorialCompleteState(count);
    });
}

void TutorialManager::OnDestroy() {
    // The gate's lambda holds a bare this, so it must be gone before the manager is.
    DataService::ClearWriteGate(this);
}

bool TutorialManager::IsTutorialCompleted(TutorialType type) const {
    // This switch affects only callers of this method; CheckTutorial and TutorialComplete search
    // the list themselves.
    if (!ConfigurationService::Configurations().CheckTutorial) return true;
    int n = static_cast<int>(type);
    return std::find(completedTutorialTypes.begin(), completedTutorialTypes.end(), n) !=
           completedTutorialTypes.end();
}

void TutorialManager::TutorialComplete(TutorialType type, bool sendEvent) {
    int n = static_cast<int>(type);
    // A repeated completion stops here, so a step is unlocked, reported and announced once.
    if (std::find(completedTutorialTypes.begin(), completedTutorialTypes.end(), n) !=
        completedTutorialTypes.end())
        return;
    // The list is updated before the event and the write below: listeners already see the step as
    // done, and WriteNow finds the gate open.
    completedTutorialTypes.push_back(n);
    UnlockManager::Instance()->Unlock(InventoryType::TutorialStep, n);
    if (sendEvent) {
        AnalyticsParameters parameters;
        parameters.Set("TutorialID", static_cast<float>(n));
        parameters.Set(std::string(EnumName(type)), static_cast<float>(n));
        AnalyticsManager::Instance()->CustomEvent("TutorialComplete", parameters);
    }
    OnTutorialRecorded.Invoke(type);
    // The chain's end is the first moment the game may be kept: keep it now,
    // not only at the next focus loss, so a crash right after loses nothing.
    if (type == TutorialType::DropSourceTutorial) DataService::WriteNow();
}

void TutorialManager::SetPlaying(TutorialType type, bool playing) {
    // Stopping leaves ActiveTutorialType at the last step, which is why CheckTutorialPlaying tests
    // the flag as well as the type.
    if (playing) ActiveTutorialType = type;
    isTutorialPlaying = playing;
}

void TutorialManager::CheckMoneyRequiredTutorialsState(const char* /*interactionId*/, int ownedItemAmount) {
    if (IsTutorialCompleted(TutorialType::CollectMoneyStackTutorial)) return;
    CollectMoneyStackTutorial::CheckTutorialCompleteState(ownedItemAmount);
}

void TutorialManager::RegisterStep(TutorialType type, std::unique_ptr<ITutorial> step) {
    // Registering a type again replaces its step object and destroys the earlier one.
    tutorialClassDictionary[type] = std::move(step);
}

void TutorialManager::CheckTutorial(TutorialType type) {
    int n = static_cast<int>(type);
    if (std::find(completedTutorialTypes.begin(), completedTutorialTypes.end(), n) !=
        completedTutorialTypes.end())
        return;
    if (CheckTutorialPlaying(type)) return;
    auto it = tutorialClassDictionary.find(type);
    if (it == tutorialClassDictionary.end() || !it->second) return;
    // Marked before ShowTutorial, because a step may call back at once; marking it afterwards
    // would leave the flag on for a step already finished.
    SetPlaying(type, true);
    Ref<TutorialManager> self = this;
    it->second->ShowTutorial([self, type] {
        // The callback can outlive the manager, so it holds a Ref and tests it first.
        if (!self) return;
        self->TutorialComplete(type, true);
        self->isTutorialPlaying = false;
    });
}

void TutorialManager::CheckTutorialWithDelay(TutorialType type, float delaySeconds) {
    StartCoroutine(CheckLater(this, type, delaySeconds));
}

Routine TutorialManager::CheckLater(Ref<TutorialManager> self, TutorialType type, float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    // The manager may be destroyed during the wait, hence a static routine that holds a Ref rather
    // than this.
    if (self) self->CheckTutorial(type);
}

void TutorialManager::CheckTutorialState() {
    if (IsTutorialCompleted(TutorialType::MoveToPlayTutorial)) return;
    GamePlayPanel* panel = PanelManager::Instance()->GetGamePlayPanel();
    GameObject* hint = panel ? panel->MoveToPlay() : nullptr;
    // Recorded before the hint has shrunk, so another touch during the half second returns at the
    // top and starts no second tween.
    TutorialComplete(TutorialType::MoveToPlayTutorial, true);
    if (!hint) {
        CheckTutorial(TutorialType::CollectMoneyStackTutorial);
        return;
    }
    hint->SetActive(true);
    // Taken before the tween brings the scale to 0; it is put back once the hint is inactive, so
    // the hint keeps its size without flashing up again.
    const Vec3 scale = hint->transform()->LocalScale();
    Ref<TutorialManager> self = this;
    Ref<GameObject> hintRef = hint;
    Tween::Scale(hint->transform(), 0.0f, 0.5f).OnComplete([self, hintRef, scale] {
        if (GameObject* h = hintRef.Get()) {
            h->SetActive(false);
            h->transform()->SetLocalScale(scale);
        }
        // The hint and the manager are tested separately: the next step starts even if the hint
        // was destroyed meanwhile.
        if (self) self->CheckTutorial(TutorialType::CollectMoneyStackTutorial);
    });
}

}  // namespace tt
