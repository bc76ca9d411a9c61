#include "app/autoplay_session.h"

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goals_install.h"
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/event_service.h"
#include "economy/unlock_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"
#include "tutorial/tutorial_manager.h"

namespace tt::app {

AutoplaySession::~AutoplaySession() {
    if (subscribed && EventService::IsAvailable()) {
        EventService::Instance()->TotalEarnMoney.Unsubscribe(earnSubscription);
        EventService::Instance()->OnCustomerServed.Unsubscribe(servedSubscription);
        EventService::Instance()->OnCustomerSpawned.Unsubscribe(spawnedSubscription);
    }
    if (unlockSubscription && UnlockManager::IsAvailable())
        UnlockManager::Instance()->OnUnlock.Unsubscribe(unlockSubscription);
    if (upgradeSubscription && UpgradeManager::IsAvailable())
        UpgradeManager::Instance()->OnUpgraded.Unsubscribe(upgradeSubscription);
}

void AutoplaySession::AfterFrame() {
    Subscribe();
    if (tilesAtStart < 0 && UnlockManager::IsAvailable()) {
        tilesAtStart =
            static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size());
        staffAtStart = static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::Staff).size());
    }
    if (!autopilot) Attach();
    SampleCarry();
    SampleMachines();
    SampleMilestones();
}

void AutoplaySession::SampleMilestones() {
    const double now = Time::UnscaledTimeAsDouble();
    if (startSeconds < 0.0) {
        startSeconds = now;
        tutorialDoneAtStart =
            TutorialManager::IsAvailable() &&
            TutorialManager::Instance()->IsTutorialCompleted(TutorialType::DropSourceTutorial);
    }
    if (firstTileSeconds < 0.0 && tilesAtStart >= 0 && UnlockManager::IsAvailable() &&
        static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size()) >
            tilesAtStart)
        firstTileSeconds = now - startSeconds;
    if (tutorialDoneSeconds < 0.0 && !tutorialDoneAtStart && TutorialManager::IsAvailable() &&
        TutorialManager::Instance()->IsTutorialCompleted(TutorialType::DropSourceTutorial))
        tutorialDoneSeconds = now - startSeconds;
}

void AutoplaySession::Subscribe() {
    if (subscribed || !EventService::IsAvailable()) return;
    EventService* events = EventService::Instance();
    earnSubscription = events->TotalEarnMoney.Subscribe([this](std::int32_t coins) { coinsEarned += coins; });
    servedSubscription = events->OnCustomerServed.Subscribe([this](std::int32_t items) {
        ++customersServed;
        itemsSold += items;
    });
    spawnedSubscription = events->OnCustomerSpawned.Subscribe([this] { ++customersSpawned; });
    unlockSubscription = UnlockManager::Instance()->OnUnlock.Subscribe([this](InventoryType type, int id) {
        if (type == InventoryType::Staff) hires.push_back(id);
    });
    upgradeSubscription = UpgradeManager::Instance()->OnUpgraded.Subscribe(
        [this](const UpgradeItem& item, int, int) { ++upgradeLevelsBought[item.Id]; });
    subscribed = true;
}

void AutoplaySession::Attach() {
    if (--framesToSearch > 0) return;
    framesToSearch = PLAYER_SEARCH_EVERY_FRAMES;
    JoystickBrain* player = FindObjectOfType<JoystickBrain>();
    if (!player) return;
    AutopilotBrain* pilot = player->GetComponent<AutopilotBrain>();
    if (!pilot) pilot = player->gameObject()->AddComponent<AutopilotBrain>();
    InstallAutopilotGoals(*pilot);
    // Her first move is what a new player's first touch of the stick is.
    if (TutorialManager::IsAvailable()) TutorialManager::Instance()->CheckTutorialState();
    autopilot = pilot;
    // A new body counts from zero: bank what the last one did.
    stockedBefore += stockedNow;
    pickedUpBefore += pickedUpNow;
    productsStockedBefore += productsStockedNow;
    stockedNow = pickedUpNow = productsStockedNow = 0;
    // A new level brings new machines, whose tallies start at zero.
    sewnBefore += sewnNow;
    sewnNow = 0;
    carry = player->GetComponent<CarryController>();
    Log::Info("autoplay: the autopilot steers {}", player->gameObject()->name());
}

void AutoplaySession::SampleCarry() {
    CarryController* c = carry.Get();
    if (!c) return;
    stockedNow = c->GetDroppedObjectCount(CollectableObjectType::Raw);
    pickedUpNow = c->GetCollectedObjectCount(CollectableObjectType::Raw);
    productsStockedNow = c->GetDroppedObjectCount(CollectableObjectType::Products);
}

void AutoplaySession::SampleMachines() {
    if (!autopilot || !InteractionManager::IsAvailable()) return;
    int sewn = 0;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
        if (station && station->interactableType() == InteractableType::Manifacturer)
            if (auto* machine = dynamic_cast<ManifacturerInteractable*>(station))
                sewn += machine->productsMade;
    sewnNow = sewn;
}

AutoplayStats AutoplaySession::Stats() const {
    AutoplayStats s;
    s.coinsEarned = coinsEarned;
    s.customersServed = customersServed;
    s.customersSpawned = customersSpawned;
    s.itemsSold = itemsSold;
    if (tilesAtStart >= 0 && UnlockManager::IsAvailable())
        s.tilesBought =
            static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size()) -
            tilesAtStart;
    if (staffAtStart >= 0 && UnlockManager::IsAvailable())
        s.staffHired = static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::Staff).size()) -
                       staffAtStart;
    if (TutorialManager::IsAvailable())
        s.tutorialSteps = static_cast<int>(TutorialManager::Instance()->CompletedTutorialTypes().size());
    s.itemsStocked = stockedBefore + stockedNow;
    s.itemsPickedUp = pickedUpBefore + pickedUpNow;
    s.productsSewn = sewnBefore + sewnNow;
    s.productsStocked = productsStockedBefore + productsStockedNow;
    return s;
}

}  // namespace tt::app
