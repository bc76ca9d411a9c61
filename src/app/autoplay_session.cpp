/*
 * Measures an autoplay run from outside the game, partly through event subscriptions and partly by
 * reading the managers in AfterFrame, which is to be called once a frame. Attach puts the
 * autopilot on the player and banks the tallies of the previous body and machines, since those
 * restart at zero. Sales, time, tiles and earnings are also credited to the current floor through
 * Tally, so the order of the sampling steps decides which floor gets them. Managers may appear
 * late: most steps test for theirs and skip the frame without it. Stats combines banked, live and
 * ledger figures into one snapshot.
 */
#include "app/autoplay_session.h"

#include <algorithm>

#include "ai/reading_table_manager.h"
#include "autopilot/autopilot_ad_tapper.h"
#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goals_install.h"
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/level_manager.h"
#include "economy/unlock_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "frenzy/frenzy_manager.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"
#include "tutorial/tutorial_manager.h"

namespace tt::app {

AutoplaySession::AutoplaySession() {
    // The ledger is shared state outside the session. Stats reports its sums without subtracting a
    // baseline, so they have to start at zero here.
    MoneyLedger::Reset();
}

AutoplaySession::~AutoplaySession() {
    // The callbacks capture this, so they must be gone before the session is. Each service is
    // tested first because it may already have been shut down.
    if (subscribed && EventService::IsAvailable()) {
        EventService::Instance()->OnCustomerServed.Unsubscribe(servedSubscription);
        EventService::Instance()->OnCustomerSpawned.Unsubscribe(spawnedSubscription);
        EventService::Instance()->OnReaderServed.Unsubscribe(readerSubscription);
        EventService::Instance()->OnArcadeBookPaid.Unsubscribe(arcadeSubscription);
    }
    if (unlockSubscription && UnlockManager::IsAvailable())
        UnlockManager::Instance()->OnUnlock.Unsubscribe(unlockSubscription);
    if (upgradeSubscription && UpgradeManager::IsAvailable())
        UpgradeManager::Instance()->OnUpgraded.Unsubscribe(upgradeSubscription);
}

void AutoplaySession::AfterFrame() {
    Subscribe();
    // Taken once, as soon as the unlock manager exists. With 5 tiles owned at that moment and 8
    // later, the run is credited with 3.
    if (tilesAtStart < 0 && UnlockManager::IsAvailable()) {
        tilesAtStart =
            static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size());
        staffAtStart = static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::Staff).size());
    }
    // Comes before the carry and machine samples: Attach must bank the old tallies before the new
    // body and machines overwrite them.
    if (!autopilot) Attach();
    SampleCarry();
    SampleMachines();
    SampleMilestones();
    SampleLevel();
    // Runs after SampleLevel, so coins seen in this frame go to the floor that is active now.
    SampleEarnings();
}

// Earned counts each bale as it leaves a pile for her back (till, arcade, ATM,
// vending). Offline earnings are counted again at the till when collected,
// and advertised rewards (tip box, ATM dial) are tallied under their own
// sources, not as what the store earned.
void AutoplaySession::SampleEarnings() {
    // The ledger gives running sums, so only the rise since the last frame is added: 120 seen and
    // 150 now adds 30 to the run and to the floor. A negative ledgerEarnedSeen marks the first
    // sample, which only sets the reference.
    std::int64_t total = 0;
    for (const EarnSource source :
         {EarnSource::Till, EarnSource::Vending, EarnSource::Atm, EarnSource::Arcade})
        total += MoneyLedger::EarnedFrom(source);
    if (ledgerEarnedSeen >= 0 && total > ledgerEarnedSeen) {
        const long coins = static_cast<long>(total - ledgerEarnedSeen);
        coinsEarned += coins;
        if (AutoplayLevelTally* t = Tally()) t->coinsEarned += coins;
    }
    ledgerEarnedSeen = total;
}

AutoplayLevelTally* AutoplaySession::Tally() {
    // Null until a level has been seen, so callers have to test it. Otherwise the entry for the
    // floor is created on first use.
    return currentLevel > 0 ? &levels[currentLevel] : nullptr;
}

void AutoplaySession::SampleLevel() {
    const double now = Time::UnscaledTimeAsDouble();
    // The time since the last frame belongs to the floor it was played on.
    if (AutoplayLevelTally* t = Tally(); t && lastLevelSample >= 0.0) t->seconds += now - lastLevelSample;
    // A negative value means there was no earlier sample; the first frame therefore adds no time
    // to a floor.
    lastLevelSample = now;
    if (UnlockManager::IsAvailable()) {
        const int tiles =
            static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size());
        if (AutoplayLevelTally* t = Tally(); t && tilesSeen >= 0 && tiles > tilesSeen)
            t->tilesBought += tiles - tilesSeen;
        // Updated even when nothing was credited, so the next frame compares with the current
        // count. The first count only sets this reference.
        tilesSeen = tiles;
    }
    if (LevelManager::IsAvailable() && LevelManager::Instance()->ActiveLevelId > 0) {
        // Changed last, after the time and tiles above went to the previous floor. Moving this up
        // would credit the new floor with the old one's final frame.
        currentLevel = LevelManager::Instance()->ActiveLevelId;
        // Creates the floor's entry, so that it appears among the levels even if nothing is earned
        // or sold there.
        levels[currentLevel];
        maxLevel = std::max(maxLevel, currentLevel);
    }
}

void AutoplaySession::SampleMilestones() {
    const double now = Time::UnscaledTimeAsDouble();
    // Sets the zero point of the milestone times. It has to precede SampleProgress, whose times
    // subtract it.
    if (startSeconds < 0.0) {
        startSeconds = now;
        // A tutorial finished before the run began must not count as finished at second 0; in that
        // case tutorialDoneSeconds stays negative.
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
    if (now >= nextProgressSample) {
        // Counted from now and not from the previous due time, so a long frame is followed by one
        // sample, not by a burst to catch up.
        nextProgressSample = now + 1.0;
        SampleProgress(now);
    }
}

void AutoplaySession::Reach(std::string name, double now) {
    // Only the first time under a name is kept, which lets callers report the same milestone again
    // without harm.
    for (const AutoplayMilestone& m : firstReached)
        if (m.name == name) return;
    firstReached.push_back({std::move(name), now - startSeconds});
}

void AutoplaySession::SampleProgress(double now) {
    // Unlock lists only grow: an id not seen before is reached now.
    auto newIds = [](std::vector<int>& seen, const std::vector<int>& ids, auto&& reach) {
        // Each id is searched for in the seen list and reported once. No baseline is subtracted,
        // so tiles and staff already owned at the first sample are recorded as reached then.
        for (int id : ids)
            if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
                seen.push_back(id);
                reach(id);
            }
    };
    if (UnlockManager::IsAvailable()) {
        UnlockManager* unlocks = UnlockManager::Instance();
        newIds(seenTiles, unlocks->GetUnlocks(InventoryType::ExpendTile),
               [&](int id) { Reach("tile:" + std::to_string(id), now); });
        newIds(seenStaff, unlocks->GetUnlocks(InventoryType::Staff),
               [&](int id) { Reach("hire:" + std::to_string(id), now); });
    }
    if (UpgradeManager::IsAvailable()) {
        UpgradeManager* upgrades = UpgradeManager::Instance();
        std::vector<int> bought;
        // Upgrades count as bought from level 2 on, so an item still at level 1 is left out.
        for (const auto& [item, prices] : upgrades->GetUpgradePrices())
            if (item && upgrades->GetUpgradeLevel(item->Id) > 1) bought.push_back(item->Id);
        newIds(seenUpgrades, bought, [&](int id) { Reach("upgrade:" + std::to_string(id), now); });
    }
    if (!LevelManager::IsAvailable()) return;
    // Inside this method levels means the manager and hides the member of the same name that holds
    // the floor tallies.
    LevelManager* levels = LevelManager::Instance();
    const int level = levels->ActiveLevelId;
    if (level != seenLevel && level > 0) {
        seenLevel = level;
        Reach("level:" + std::to_string(level), now);
    }
    // Filled once from the collection, with -1 for each level not yet complete.
    if (levelComplete.empty())
        if (LevelCollection* collection = levels->Collection())
            for (const Level& l : collection->Levels) levelComplete.emplace_back(l.LevelId, -1.0);
    for (auto& [id, seconds] : levelComplete) {
        // Only the active level is examined, and not again once it has its time. This spares the
        // scene search below on finished floors.
        if (id != level || seconds >= 0.0) continue;
        // Every tile of the floor, shown or still hidden behind another.
        const std::vector<Expendable*> tiles = FindObjectsOfType<Expendable>(true);
        // all_of is true for an empty list, so a floor without any tiles found needs the separate
        // test to count as incomplete.
        const bool complete = !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), [](Expendable* e) {
            return ExpendManager::IsExpended(e);
        });
        if (complete) seconds = now - startSeconds;
    }
    // Time without a sale counts only while the floor could sell: desks to pay at and stock to take.
    const bool couldSell = !ReadingTableManager::GetAllActiveReadingTables().empty() &&
                           InteractionManager::IsAvailable() &&
                           !InteractionManager::Instance()->GetAllAvailableShelves(true).empty();
    // A sale since the last sample ends the dry spell, and so does a floor that cannot sell.
    if (customersServed != servedAtLastSample || !couldSell) {
        noSale = 0.0;
    } else {
        // One sample stands for one second, because SampleProgress runs at most once a second.
        // Three samples in a row without a sale give 3.0.
        noSale += 1.0;
        longestNoSale = std::max(longestNoSale, noSale);
    }
    servedAtLastSample = customersServed;
}

long AutoplaySession::CoinsWaitingAtTills() {
    if (!InteractionManager::IsAvailable()) return 0;
    // At least one coin a bale, even if the configuration says 0 or less.
    const long perBale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
    // The sum covers the tills of all stations listed: at 5 coins a bale, 4 bales in one till and
    // 8 in another give 60.
    long coins = 0;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
        if (station && station->interactableType() == InteractableType::CashRegister)
            if (auto* till = dynamic_cast<CashRegisterInteractable*>(station))
                coins += static_cast<long>(till->OwnedItemAmount()) * perBale;
    return coins;
}

void AutoplaySession::Subscribe() {
    // Called each frame until the event service exists; the flag set at the end prevents a second
    // set of callbacks, which would count everything twice.
    if (subscribed || !EventService::IsAvailable()) return;
    EventService* events = EventService::Instance();
    servedSubscription = events->OnCustomerServed.Subscribe([this](std::int32_t items) {
        ++customersServed;
        itemsSold += items;
        // Sales arrive between samples, so they go to the floor found by the last SampleLevel.
        // Before any level is known they count only in the run's totals.
        if (AutoplayLevelTally* t = Tally()) ++t->customersServed;
    });
    spawnedSubscription = events->OnCustomerSpawned.Subscribe([this] { ++customersSpawned; });
    unlockSubscription = UnlockManager::Instance()->OnUnlock.Subscribe([this](InventoryType type, int id) {
        // The event covers other kinds of unlock as well; only staff ids are kept, in the order of
        // hiring.
        if (type == InventoryType::Staff) hires.push_back(id);
    });
    upgradeSubscription = UpgradeManager::Instance()->OnUpgraded.Subscribe(
        [this](const UpgradeItem& item, int, int) { ++upgradeLevelsBought[item.Id]; });
    readerSubscription = events->OnReaderServed.Subscribe([this] { ++readersServed; });
    arcadeSubscription =
        events->OnArcadeBookPaid.Subscribe([this](std::int32_t coins) { arcadeCoinsPaid += coins; });
    subscribed = true;
}

void AutoplaySession::Attach() {
    // Limits how often the scene is searched for the player: with the counter at 3, two calls
    // return at once and the third searches.
    if (--framesToSearch > 0) return;
    framesToSearch = PLAYER_SEARCH_EVERY_FRAMES;
    JoystickBrain* player = FindObjectOfType<JoystickBrain>();
    if (!player) return;
    // Existing components are reused, so attaching again to the same player does not add a second
    // autopilot or ad tapper.
    AutopilotBrain* pilot = player->GetComponent<AutopilotBrain>();
    if (!pilot) pilot = player->gameObject()->AddComponent<AutopilotBrain>();
    InstallAutopilotGoals(*pilot);
    if (!player->GetComponent<AutopilotAdTapper>()) player->gameObject()->AddComponent<AutopilotAdTapper>();
    // Her first move is what a new player's first touch of the stick is.
    if (TutorialManager::IsAvailable()) TutorialManager::Instance()->CheckTutorialState();
    // Set only after the goals are installed; from then on AfterFrame stops calling Attach for as
    // long as this stays set.
    autopilot = pilot;
    // A new body counts from zero: bank what the last one did.
    stockedBefore += stockedNow;
    // If the last body picked up 12 and the new one 3, the total is 12 + 3 = 15. Without banking
    // it would fall back to 3.
    pickedUpBefore += pickedUpNow;
    productsStockedBefore += productsStockedNow;
    // Cleared right after banking; otherwise Stats would count the old tallies twice until the
    // next sample.
    stockedNow = pickedUpNow = productsStockedNow = 0;
    // A new level brings new machines, whose tallies start at zero.
    sewnBefore += sewnNow;
    sewnNow = 0;
    carry = player->GetComponent<CarryController>();
    Log::Info("autoplay: the autopilot steers {}", player->gameObject()->name());
}

void AutoplaySession::SampleCarry() {
    CarryController* c = carry.Get();
    // With no body the last readings stay in place, ready for Attach to bank.
    if (!c) return;
    stockedNow = c->GetDroppedObjectCount(CollectableObjectType::Raw);
    pickedUpNow = c->GetCollectedObjectCount(CollectableObjectType::Raw);
    productsStockedNow = c->GetDroppedObjectCount(CollectableObjectType::Products);
}

void AutoplaySession::SampleMachines() {
    // Without an autopilot the last sum is left alone. Reading a new level's machines before
    // Attach has banked it would lose the old level's products.
    if (!autopilot || !InteractionManager::IsAvailable()) return;
    int sewn = 0;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
        if (station && station->interactableType() == InteractableType::Manifacturer)
            if (auto* machine = dynamic_cast<ManifacturerInteractable*>(station))
                sewn += machine->productsMade;
    // Replaces the old sum, because each machine reports its whole tally and not the change since
    // the last frame.
    sewnNow = sewn;
}

AutoplayStats AutoplaySession::Stats() const {
    AutoplayStats s;
    s.coinsEarned = coinsEarned;
    s.customersServed = customersServed;
    s.customersSpawned = customersSpawned;
    s.itemsSold = itemsSold;
    s.readersServed = readersServed;
    s.arcadeCoinsPaid = arcadeCoinsPaid;
    // Until the baseline exists, tilesBought keeps its default instead of counting tiles owned
    // from the start.
    if (tilesAtStart >= 0 && UnlockManager::IsAvailable())
        s.tilesBought =
            static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::ExpendTile).size()) -
            tilesAtStart;
    if (staffAtStart >= 0 && UnlockManager::IsAvailable())
        s.staffHired = static_cast<int>(UnlockManager::Instance()->GetUnlocks(InventoryType::Staff).size()) -
                       staffAtStart;
    // Unlike tiles and staff this has no baseline, so tutorials completed before the run are
    // included.
    if (TutorialManager::IsAvailable())
        s.tutorialSteps = static_cast<int>(TutorialManager::Instance()->CompletedTutorialTypes().size());
    // Banked tallies of earlier bodies plus the live one; the same sum is used for machines below.
    s.itemsStocked = stockedBefore + stockedNow;
    s.itemsPickedUp = pickedUpBefore + pickedUpNow;
    s.productsSewn = sewnBefore + sewnNow;
    s.productsStocked = productsStockedBefore + productsStockedNow;
    if (FrenzyManager::IsAvailable()) {
        FrenzyManager* frenzies = FrenzyManager::Instance();
        for (FrenzyType kind : {FrenzyType::Tailor, FrenzyType::Customer}) {
            // The enum's value is the array slot, the same mapping the report uses to name the
            // kinds.
            const auto slot = static_cast<std::size_t>(kind);
            s.frenziesOffered[slot] = frenzies->OfferCount(kind);
            s.frenziesApplied[slot] = frenzies->AppliedCount(kind);
        }
    }
    // Taken directly from the ledger for every source, including those that SampleEarnings leaves
    // out of coinsEarned, so the two need not add up to the same amount.
    for (int i = 0; i < MoneyLedger::SOURCE_COUNT; ++i)
        s.incomeBySource[static_cast<std::size_t>(i)] = MoneyLedger::EarnedFrom(static_cast<EarnSource>(i));
    for (int i = 0; i < MoneyLedger::KIND_COUNT; ++i)
        s.spendingByKind[static_cast<std::size_t>(i)] = MoneyLedger::SpentOn(static_cast<SpendKind>(i));
    return s;
}

}  // namespace tt::app
