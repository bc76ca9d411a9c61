/*
 * Decides each frame whether to offer a frenzy, and carries it out once its ad has been watched.
 * Update runs the tailor check and then the customer check, each held back by the times kept per
 * kind; a passed check shows the balloon. Its tap comes back through WatchAdForFrenzy, whose
 * reward leads to ApplyFrenzy. That raises OnFrenzyApplied, grants timed upgrades and may raise
 * the customer limit, which a coroutine or OnDisable puts back to 1. Elements are fetched through
 * ElementOf, which follows reloads and the active floor.
 */
#include "frenzy/frenzy_manager.h"

#include <fmt/format.h>

#include "ai/spawn_manager.h"
#include "core/event_service.h"
#include "core/level_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "expansion/staff_service.h"
#include "frenzy/frenzy_balloon.h"
#include "interactables/interaction_manager.h"
#include "services/ad_manager.h"
#include "ui/count_down_ui_element_data.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(FrenzyManager)

namespace {
float Now() {
    return Time::TimeSinceStart();
}
}  // namespace

void FrenzyManager::Awake() {
    LoadCollection();
}

// Works on the caller's collection without copying it, so it must outlive its use here.
// ownCollection keeps ElementOf from replacing it after a cache reset.
void FrenzyManager::UseCollection(const FrenzyCollection& collection) {
    ownCollection = true;
    frenzyCollection = &collection;
    IndexCollection();
}

void FrenzyManager::LoadCollection() {
    ownCollection = false;
    frenzyCollection = Resources::Load<FrenzyCollection>(FrenzyCollection::PATH);
    IndexCollection();
}

void FrenzyManager::IndexCollection() {
    // Noted even when the load failed, so ElementOf tries again after the next cache reset and not
    // on every call.
    collectionGeneration = Resources::CacheGeneration();
    frenzyElementsDictionary.clear();
    if (!frenzyCollection) {
        Log::Error("FrenzyManager: no {}; no frenzy is offered", FrenzyCollection::PATH);
        return;
    }
    std::vector<std::string> problems;
    frenzyElementsDictionary = frenzyCollection->Index(problems);
    for (const std::string& problem : problems)
        Log::Error("FrenzyManager: {}: {}", FrenzyCollection::PATH, problem);
}

void FrenzyManager::OnEnable() {
    // The down time starts from the event, so ApplyFrenzy has no need to stamp LastUseTime itself.
    Listen(EventService::Instance()->OnFrenzyApplied,
           [this](FrenzyType type) { frenzyTimesDictionary[type].LastUseTime = Now(); });
}

// Stopping the pending reset would leave the customer limit raised, so it is put back here at
// once. Without a raise of its own the manager leaves the limit alone.
void FrenzyManager::OnDisable() {
    StopCoroutine(multiplierReset);
    multiplierReset = {};
    if (multiplierRaised && SpawnManager::IsAvailable())
        SpawnManager::Instance()->SetMaxCustomerMultiplier(1.0f);
    multiplierRaised = false;
}

void FrenzyManager::Update() {
    CheckFrenzyState();
}

const FrenzyElement* FrenzyManager::ElementOf(FrenzyType type) {
    // Elements point into the loaded collection, which a cache reset (tests) frees.
    if (!ownCollection && collectionGeneration != Resources::CacheGeneration()) LoadCollection();
    auto it = frenzyElementsDictionary.find(type);
    if (it == frenzyElementsDictionary.end()) return nullptr;
    // The floor being played may rush workers of its own.
    if (frenzyCollection && LevelManager::IsAvailable())
        if (const FrenzyElement* own =
                frenzyCollection->ForLevel(type, LevelManager::Instance()->ActiveLevelId))
            return own;
    // Reached when no level manager is available, or when the kind has elements for other floors
    // only. A tailor element of floor 3 returned on floor 2 is then turned down by the level test
    // in CheckCannotFrenzyCheck.
    return it->second;
}

// Looks only at the balloon already found and does not search for one; type is left unchanged when
// the answer is false.
bool FrenzyManager::OfferShowing(FrenzyType& type) const {
    FrenzyBalloon* shown = balloon.Get();
    if (!shown || !shown->IsShowing()) return false;
    type = shown->ShownType();
    return true;
}

FrenzyBalloon* FrenzyManager::ShownBalloon() {
    FrenzyBalloon* shown = Balloon();
    return shown && shown->IsShowing() ? shown : nullptr;
}

// Customers are checked only in a frame without a new tailor offer, so one frame cannot show both
// and have the second replace the first.
bool FrenzyManager::CheckFrenzyState() {
    if (CheckTailorFrenzy()) {
        Log::Info("CheckTailorFrenzy");
        return true;
    }
    CheckCustomerFrenzy();
    return false;
}

// True means the kind must wait. Times start at 0, so the first offer also waits a full Period:
// with 60, a check at 45 seconds is held back.
bool FrenzyManager::CheckCannotFrenzyCheck(const FrenzyElement& element, const FrenzyTimes& times,
                                           bool checkLevel) const {
    if (checkLevel && element.ActiveLevel != FrenzyElement::ANY_LEVEL &&
        (!LevelManager::IsAvailable() || element.ActiveLevel != LevelManager::Instance()->ActiveLevelId))
        return true;
    const float now = Now();
    if (now - times.LastShowTime < element.Period) return true;
    // A LastUseTime of 0 stands for not used yet; without the 1 second floor the down time would
    // also run from the start of the game.
    if (times.LastUseTime > 1.0f && now - times.LastUseTime < element.DownTime) return true;
    return now - times.LastCheckTime < element.CheckPeriod;
}

bool FrenzyManager::CheckTailorFrenzy() {
    const FrenzyElement* element = ElementOf(FrenzyType::Tailor);
    if (!element) return false;
    FrenzyTimes& times = frenzyTimesDictionary[FrenzyType::Tailor];
    if (CheckCannotFrenzyCheck(*element, times, true)) return false;
    // Stamped before the shelf tests, so a failed test also waits CheckPeriod and the shelves are
    // not counted every frame.
    times.LastCheckTime = Now();
    // A floor without customer shelves has nothing to restock: no offer.
    InteractionManager* interactions = InteractionManager::Instance();
    if (interactions->GetCustomerShelfCount() == 0) return false;
    // Offered when shelves run low: with a trigger of 30, a ratio of 0.25 goes on and 0.5 stops
    // here.
    if (interactions->GetNotEmptyShelvesRatio() > element->TriggerPercantage / 100.0f) return false;
    // A staff rush needs someone of its kind at work on this floor.
    if (!AnyoneToRush(element->CharacterType)) return false;
    ShowFrenzyOffer(FrenzyType::Tailor);
    return true;
}

// These three kinds are accepted without asking StaffService, and ApplyFrenzy leaves out the same
// three when it goes through the hired workers.
bool FrenzyManager::AnyoneToRush(CharacterType who) {
    if (who == CharacterType::Saler || who == CharacterType::Customer || who == CharacterType::Influencer)
        return true;
    return StaffService::IsAvailable() && StaffService::Instance()->IsAnyStaffByType(who);
}

bool FrenzyManager::CheckCustomerFrenzy() {
    const FrenzyElement* element = ElementOf(FrenzyType::Customer);
    if (!element) return false;
    FrenzyTimes& times = frenzyTimesDictionary[FrenzyType::Customer];
    // Passes false, so the element's ActiveLevel does not hold back a customer offer.
    if (CheckCannotFrenzyCheck(*element, times, false)) return false;
    times.LastCheckTime = Now();
    InteractionManager* interactions = InteractionManager::Instance();
    if (interactions->GetCustomerShelfCount() == 0) return false;
    // The reverse of the tailor test: full shelves call for customers. With a trigger of 80, a
    // ratio of 0.75 stops here and 0.9 is offered.
    if (interactions->GetFullShelvesRatio() < element->TriggerPercantage / 100.0f) return false;
    ShowFrenzyOffer(FrenzyType::Customer);
    return false;
}

FrenzyBalloon* FrenzyManager::Balloon() {
    if (FrenzyBalloon* b = balloon.Get()) return b;
    if (!PanelManager::IsAvailable()) return nullptr;
    GamePlayPanel* panel = PanelManager::Instance()->GamePlayPanel();
    if (!panel) return nullptr;
    // Hide deactivates the balloon's object, so the search has to include inactive children. The
    // result is kept, and searched for again once the reference is empty.
    balloon = panel->gameObject()->GetComponentInChildren<FrenzyBalloon>(true);
    return balloon.Get();
}

// The show time and the count are set even when no balloon can be found, so the next try still
// waits a full Period.
void FrenzyManager::ShowFrenzyOffer(FrenzyType type) {
    frenzyTimesDictionary[type].LastShowTime = Now();
    ++offers[Slot(type)];
    const FrenzyElement* element = ElementOf(type);
    if (FrenzyBalloon* b = Balloon(); b && element) b->Show(*element);
}

// Each ask gets a new number, kept per kind. If asks 4 and 5 are both for tailors, an answer to 4
// finds 5 in the slot and is dropped; an ask for customers uses another slot and disturbs neither.
void FrenzyManager::WatchAdForFrenzy(FrenzyType type) {
    const int request = ++nextAdRequest;
    adRequest[Slot(type)] = request;
    Ref<FrenzyManager> self = this;
    // The ad answers later, perhaps never: it counts once, for this very ask, on a live manager.
    AdManager::ShowRewarded(fmt::format(PLACEMENT_FORMAT, EnumName(type)),
                            [self, type, request] {
                                FrenzyManager* manager = self.Get();
                                if (!manager || manager->adRequest[Slot(type)] != request) return;
                                // Cleared before the frenzy is applied, so a repeated answer to
                                // the same ask no longer matches.
                                manager->adRequest[Slot(type)] = 0;
                                // Looked up when the ad answers, not when it was asked for: the
                                // collection may have been reloaded or the floor changed
                                // meanwhile.
                                if (const FrenzyElement* element = manager->ElementOf(type))
                                    manager->ApplyFrenzy(*element);
                            },
                            {}, {});
}

void FrenzyManager::ApplyFrenzy(const FrenzyElement& frenzyElement) {
    ++applied[Slot(frenzyElement.Type)];
    EventService::Instance()->OnFrenzyApplied.Invoke(frenzyElement.Type);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    for (const StaffBuffUpgrade& buff : frenzyElement.Buffs)
        upgrades->AddTimedUpgrade(buff.UpgradeId, buff.UpgradeLevel, frenzyElement.Duration);
    if (!frenzyElement.ExtraParameters.empty()) ApplyExtraBoosts(frenzyElement);
    // What follows concerns hired workers only; for these three kinds the upgrades and boosts
    // above are the whole frenzy.
    const CharacterType who = frenzyElement.CharacterType;
    if (who == CharacterType::Saler || who == CharacterType::Customer || who == CharacterType::Influencer)
        return;
    GamePlayPanel* panel = PanelManager::IsAvailable() ? PanelManager::Instance()->GamePlayPanel() : nullptr;
    // Workers on the floor at this moment get the countdown; one hired later in the frenzy is not
    // in this list. Without a panel the upgrade step still runs.
    for (ICharacterController* staff : StaffService::Instance()->GetOwnedStaffsByCharacterType(who)) {
        if (upgrades->HasTimedUpgrade(staff)) upgrades->RemoveUpgradeToCharacter(staff);
        if (panel)
            panel->ShowCountDownUIElement(CountDownUIElementData(
                staff, frenzyElement.CharacterIcon, frenzyElement.BoostIcon, frenzyElement.Duration));
    }
}

// The value is set, not multiplied onto the earlier one, so of several such entries the last one
// stays. Raising the flag lets OnDisable know there is something to undo.
void FrenzyManager::ApplyExtraBoosts(const FrenzyElement& element) {
    for (const KeyValue& extra : element.ExtraParameters) {
        if (extra.ExtraBuffType != ExtraBUffType::MaxCustomerMultiplierBuff) continue;
        SpawnManager::Instance()->SetMaxCustomerMultiplier(extra.Value);
        multiplierRaised = true;
        Log::Info("Multiplied max customer count with {}", extra.Value);
        // One reset, restarted: an earlier boost's end never cuts this one short.
        StopCoroutine(multiplierReset);
        multiplierReset = StartCoroutine(ResetMultiplierLater(this, element.Duration));
    }
}

// Holds the manager by reference and tests it after the wait, since it may be gone by then. The
// flag and handle are cleared at the end, so OnDisable does not undo a boost that is already over.
Routine FrenzyManager::ResetMultiplierLater(Ref<FrenzyManager> self, float seconds) {
    co_await WaitForSeconds(seconds);
    if (!self) co_return;
    SpawnManager::Instance()->SetMaxCustomerMultiplier(1.0f);
    self->multiplierRaised = false;
    self->multiplierReset = {};
}

}  // namespace tt
