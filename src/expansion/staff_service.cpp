/*
 * Keeps the roster of workers, records hires, and places and tracks the characters of hired
 * workers on the active floor. On a level load the roster is filled from the collection and the
 * remote prices, and after a delay SpawnOwnedStaffs places the floor's hired workers. Hire takes
 * the cash if asked to, unlocks the id and spawns the worker. staffDictionaryByID holds the data
 * by staff id and OwnedStaffs the live characters by the same id. Whether someone is hired is
 * asked of UnlockManager, since a hired worker may have no character on this floor.
 */
#include "expansion/staff_service.h"

#include <algorithm>

#include "ai/spawn_manager.h"
#include "ai/staff_spawn_point.h"
#include "characters/icharacter_controller.h"
#include "core/autosave.h"
#include "core/collection_utility.h"
#include "core/coroutine_dispatcher.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "core/remote_config_manager.h"
#include "economy/unlock_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "expansion/staff_collection.h"
#include "expansion/staff_remote_data.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"
#include "services/analytics_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(StaffService)
TT_REGISTER_ASSET(StaffCollection, StaffCollection::PATH)
TT_REQUIRE_ASSET(std::string(StaffCollection::PATH) + ".json")

bool StaffCollection::CheckContent(std::string& error) const {
    std::set<int> seen;
    for (std::size_t i = 0; i < StaffDatas.size(); ++i) {
        const StaffData& d = StaffDatas[i];
        // Gives the place in the content file, so a repeated id in the third entry is reported at
        // $.StaffDatas[2].Id. The first problem found ends the check.
        const std::string at = "$.StaffDatas[" + std::to_string(i) + "]";
        if (!seen.insert(d.Id).second) {
            error = at + ".Id: " + std::to_string(d.Id) + " is used by an earlier worker; ids must be unique";
            return false;
        }
        if (d.Cost.UnlockWithAd < 0 || d.Cost.UnlockWithoutAd < 0) {
            error = at + ".UnlockCost: a price may not be negative";
            return false;
        }
    }
    return true;
}

namespace {

bool ValidRemoteCost(const UnlockCost& cost) {
    // A price of 0 is accepted. Both prices must be usable: an absent one reads as -1 and rejects
    // the whole pair.
    return cost.UnlockWithAd >= 0 && cost.UnlockWithoutAd >= 0;
}

}  // namespace

void StaffService::OnEnable() {
    LevelManager* levels = LevelManager::Instance();
    Listen(levels->LevelLoaded, [this] { LevelLoaded(); });
    Listen(levels->BeforeLevelLoad, [this] { ClearLevel(); });
    // UpgradeManager now holds a pointer to this service, so OnDisable has to take it back.
    UpgradeManager::Instance()->SetStaffRoster(this);
    // The query captures nothing and looks the service up on each call, answering false when the
    // service is not available.
    CollectMoneyInteractable::SetCashierHiredQuery([] {
        return StaffService::IsAvailable() &&
               StaffService::Instance()->IsAnyStaffByType(CharacterType::CashierStaff);
    });
}

void StaffService::OnDisable() {
    // Listen's subscriptions drop by themselves; the shared hooks are ours to undo.
    if (UpgradeManager::IsAvailable()) UpgradeManager::Instance()->SetStaffRoster(nullptr);
    // An empty function replaces the query set in OnEnable.
    CollectMoneyInteractable::SetCashierHiredQuery({});
}

int StaffService::ActiveLevelId() {
    return LevelManager::Instance()->ActiveLevelId;
}

CharacterType StaffService::TypeOf(ICharacterController* cc) {
    // A null character yields the enum's zero value, which may equal a real type. Callers that
    // compare types must rule out null first, as the loops below do.
    return cc ? cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType) : CharacterType{};
}

void StaffService::LevelLoaded() {
    // The roster must be in place before the delayed spawn, which looks up each hired id in it.
    LoadRoster();
    ClearOwnedStaff();
    // The cached spawn point belongs to the floor before; SpawnPoint finds the new one on the next
    // use.
    staffSpawnPoint.Reset();
    CoroutineDispatcher::ExecuteWithDelay(
        SPAWN_DELAY_SECONDS, [this] { SpawnOwnedStaffs(); }, this);
}

void StaffService::ClearLevel() {
    ClearOwnedStaff();
}

void StaffService::LoadRoster() {
    const StaffCollection* collection = Resources::Load<StaffCollection>(StaffCollection::PATH);
    if (!collection) {
        Log::Error("StaffService: no staff collection at {}; the roster stays as it was",
                   StaffCollection::PATH);
        return;
    }
    // A copy, because the collection is a shared asset and remote prices must not be written into
    // it. Each load thus starts again from the authored prices.
    std::vector<StaffData> entries = collection->StaffDatas;
    const std::optional<StaffRemoteData> remote =
        RemoteConfigManager::Instance()->GetCustomTypeConfig<StaffRemoteData>(REMOTE_KEY);
    if (remote && !remote->List.empty())
        for (const StaffRemoteItem& item : remote->List) {
            if (!ValidRemoteCost(item.Cost)) {
                Log::Error(
                    "StaffService: remote \"{}\" item {} has no usable price; keeping the authored one",
                    REMOTE_KEY, item.Id);
                continue;
            }
            for (StaffData& entry : entries)
                if (entry.Id == item.Id) entry.Cost = item.Cost;
        }
    // Entries are set by id without emptying the dictionary first, so a reload puts the fresh
    // prices over the old ones.
    for (StaffData& entry : entries) staffDictionaryByID.Set(entry.Id, std::move(entry));
}

// ---- hiring ----

bool StaffService::IsHired(int staffId) const {
    return UnlockManager::Instance()->IsUnlocked(InventoryType::Staff, staffId);
}

bool StaffService::IsLockedByStation(const StaffData& staff) {
    if (staff.Type != PoolType::TailorStaff) return false;
    // A tailor counts as locked when no station is named or none can be looked up. HasPost differs
    // on the first point: there an empty station id does not hold her back.
    if (staff.InteractableObjectId.empty() || !InteractionManager::IsAvailable()) return true;
    const Interactable* station =
        InteractionManager::Instance()->FindInteractableById(staff.InteractableObjectId);
    return !station || !station->IsAvailable();
}

int StaffService::CheapestHireablePrice(StationType stationType) const {
    const int level = ActiveLevelId();
    // -1 means that nothing is found yet, and is also the answer when no worker qualifies. It
    // cannot be mistaken for a price, as 0 is a valid one: prices of 300, 120 and 200 give 120.
    int cheapest = -1;
    for (const auto& [id, data] : staffDictionaryByID) {
        if (data.Level != level || data.Station != stationType || !IsHireable(data)) continue;
        if (cheapest < 0 || data.Cost.UnlockWithoutAd < cheapest) cheapest = data.Cost.UnlockWithoutAd;
    }
    return cheapest;
}

bool StaffService::HireStaff(int staffId) {
    // Takes no cash: with paid false, Hire skips the payment and the cost of 0 is not used.
    return Hire(staffId, 0, false);
}

bool StaffService::HireStaff(int staffId, int unlockCost) {
    return Hire(staffId, unlockCost, true);
}

bool StaffService::Hire(int staffId, int unlockCost, bool paid) {
    const StaffData* data = GetStaffData(staffId);
    if (!data) return false;
    // Checked before the payment, so a second request for the same worker costs nothing.
    if (IsHired(staffId)) {
        Log::Warning("StaffService: staff {} is already hired; nothing charged", staffId);
        return false;
    }
    // Nothing is recorded until the whole price is in.
    if (paid && !InteractionManager::Instance()->RemoveCashFromMainInteractor(unlockCost, SpendKind::Hire)) {
        Log::Info("StaffService: the player cannot pay {} for staff {}", unlockCost, staffId);
        return false;
    }
    // Read before the unlock, so the spawn below does not depend on the roster pointer any more.
    const PoolType pool = data->Type;
    // The hire is recorded before the worker is placed. If the floor has no spawn point the hire
    // still stands, and SpawnOwnedStaffs tries again on the next load of that level.
    UnlockManager::Instance()->Unlock(InventoryType::Staff, staffId);
    AnalyticsManager::Instance()->CustomEvent(ANALYTICS_EVENT, ANALYTICS_PARAMETER,
                                              static_cast<float>(staffId));
    Spawn({SpawnedStaffVariables(pool, staffId)}, true);
    // Comes last, after the payment and the unlock, so both are already in place when the autosave
    // is told of the purchase.
    Autosave::PurchaseCompleted();
    return true;
}

void StaffService::SpawnOwnedStaffs() {
    const int level = ActiveLevelId();
    std::vector<SpawnedStaffVariables> staff;
    std::string missing;
    int missingCount = 0;
    for (int id : UnlockManager::Instance()->GetUnlocks(InventoryType::Staff)) {
        const StaffData* data = staffDictionaryByID.Find(id);
        if (!data) {
            // An entry removed from the content after it was hired: the others still work.
            if (reportedMissingIds.insert(id).second) {
                // reportedMissingIds outlives this call, so an id is reported once and not on each
                // level load. The count goes on past MAX_IDS_NAMED while the list of names stops
                // there.
                if (++missingCount <= MAX_IDS_NAMED)
                    missing += (missing.empty() ? "" : ", ") + std::to_string(id);
            }
            continue;
        }
        // Unlocks cover all floors, so hired workers of other levels are passed over here.
        if (data->Level == level) staff.emplace_back(data->Type, id);
    }
    if (missingCount > MAX_IDS_NAMED)
        missing += " and " + std::to_string(missingCount - MAX_IDS_NAMED) + " more";
    if (missingCount > 0)
        Log::Error("StaffService: hired staff {} not in {}; skipped", missing, StaffCollection::PATH);
    // Skipping an empty list avoids the missing spawn point error on a floor where nobody has been
    // hired.
    if (!staff.empty()) Spawn(staff, false);
}

StaffSpawnPoint* StaffService::SpawnPoint() {
    if (StaffSpawnPoint* point = staffSpawnPoint.Get()) return point;
    // The spawn manager is asked first, and the scene is searched only if it has no point of this
    // type. The result is cached until the next level load.
    staffSpawnPoint = dynamic_cast<StaffSpawnPoint*>(
        SpawnManager::Instance()->GetSpawnPointByType(StaffSpawnPoint::spawnPointType));
    if (!staffSpawnPoint) staffSpawnPoint = FindObjectOfType<StaffSpawnPoint>();
    return staffSpawnPoint.Get();
}

void StaffService::Spawn(const std::vector<SpawnedStaffVariables>& staff, bool isNew) {
    StaffSpawnPoint* point = SpawnPoint();
    if (!point) {
        Log::Error("StaffService: this floor has no staff spawn point; {} worker(s) not placed",
                   staff.size());
        return;
    }
    // The subscription lasts for this call only. Workers announced while SpawnStaff runs are
    // entered in OwnedStaffs; one announced after the drop would not be.
    EventSubscription sub = point->StaffSpawned.SubscribeTracked(
        this, [this](int id, ICharacterController* cc) { AddOwnedStaff(id, cc); });
    point->SpawnStaff(staff, isNew);
    sub.Drop();
}

// ---- roster queries ----

std::vector<int> StaffService::GetAllStaffIds() {
    // Covers the active floor only and includes hired and unhired workers alike.
    const int level = ActiveLevelId();
    std::vector<int> ids;
    for (const auto& [id, data] : staffDictionaryByID)
        if (data.Level == level) ids.push_back(id);
    return ids;
}

std::vector<int> StaffService::GetAllStaffIdsByStationType(StationType stationType) {
    const int level = ActiveLevelId();
    std::vector<int> ids;
    for (const auto& [id, data] : staffDictionaryByID)
        if (data.Level == level && data.Station == stationType) ids.push_back(id);
    return ids;
}

const StaffData* StaffService::GetNextStaffData() {
    // The choice is made in PeekNextStaffData, which gives the same answer without a log line and
    // so suits callers that ask repeatedly.
    const StaffData* next = PeekNextStaffData();
    if (!next) Log::Info("All employees were taken");
    return next;
}

const StaffData* StaffService::PeekNextStaffData() {
    const int level = ActiveLevelId();
    // The first match in dictionary order wins, whatever its price. The pointer returned leads
    // into the dictionary, which keeps ownership of the entry.
    for (const auto& [id, data] : staffDictionaryByID)
        if (data.Level == level && data.Station == StationType::Shop && !IsHired(id) && HasPost(data))
            return &data;
    return nullptr;
}

bool StaffService::HasPost(const StaffData& data) {
    // A tailor is offered once the machine she keeps is open; the rest always are.
    if (data.Type != PoolType::TailorStaff || data.InteractableObjectId.empty()) return true;
    // Without the interaction manager the machine cannot be looked up, so the tailor is held back
    // for now.
    if (!InteractionManager::IsAvailable()) return false;
    const Interactable* station =
        InteractionManager::Instance()->FindInteractableById(data.InteractableObjectId);
    return station && station->IsAvailable();
}

std::vector<const StaffData*> StaffService::GetAllLockedStaffDatas() {
    const int level = ActiveLevelId();
    std::vector<const StaffData*> out;
    // No test for station or post here, so this also lists workers that PeekNextStaffData would
    // not offer yet. The pointers lead into the roster and should not be kept across a LoadRoster.
    for (const auto& [id, data] : staffDictionaryByID)
        if (data.Level == level && !IsHired(id)) out.push_back(&data);
    return out;
}

std::vector<int> StaffService::GetAllLockedStaffIds() {
    std::vector<int> ids;
    for (const StaffData* data : GetAllLockedStaffDatas()) ids.push_back(data->Id);
    return ids;
}

const StaffData* StaffService::GetStaffData(int staffId) {
    const StaffData* data = staffDictionaryByID.Find(staffId);
    // An unknown id is logged as an error here, while the overload that takes a character returns
    // null without a message.
    if (!data) Log::Error("StaffService: no staff {} in {}", staffId, StaffCollection::PATH);
    return data;
}

// ---- live workers ----

const StaffData* StaffService::GetStaffData(const ICharacterController* characterController) {
    // Needed for more than speed: a Ref whose character is gone reads as null, so a null argument
    // would match it and return the wrong worker's data.
    if (!characterController) return nullptr;
    for (const auto& [id, ref] : OwnedStaffs)
        if (ref.Get() == characterController) return staffDictionaryByID.Find(id);
    return nullptr;
}

void StaffService::AddOwnedStaff(int staffId, ICharacterController* characterController) {
    if (!characterController) return;
    // A live character already known under this id is kept. An entry whose character is gone is
    // replaced.
    if (Ref<ICharacterController>* known = OwnedStaffs.Find(staffId); known && known->Get()) return;
    OwnedStaffs.Set(staffId, Ref<ICharacterController>(characterController));
}

void StaffService::RemoveOwnedStaff(int staffId) {
    // Only forgets the entry; the character itself is not returned to its pool here, as
    // ClearOwnedStaff does.
    OwnedStaffs.Remove(staffId);
}

ICharacterController* StaffService::GetOwnedStaff(int staffId) const {
    const Ref<ICharacterController>* ref = OwnedStaffs.Find(staffId);
    return ref ? ref->Get() : nullptr;
}

void StaffService::ClearOwnedStaff() {
    for (const auto& [id, ref] : OwnedStaffs) {
        ICharacterController* cc = ref.Get();
        auto* component = dynamic_cast<Component*>(cc);
        // Characters already gone are skipped: the cast of a null pointer gives null, so the pool
        // is not touched for them.
        if (!component || !component->gameObject()) continue;
        // The pool is read from the character itself, so this works even when the roster no longer
        // has the worker's entry.
        PoolingSystem::Instance()->Destroy(cc->GetCharacterValue<PoolType>(CharacterDataType::PoolType),
                                           component->gameObject());
    }
    // Emptied after the loop, since removing entries during it would disturb the iteration.
    OwnedStaffs.Clear();
}

std::vector<ICharacterController*> StaffService::GetOwnedStaffsByCharacterType(
    CharacterType characterType) const {
    std::vector<ICharacterController*> out;
    for (const auto& [id, ref] : OwnedStaffs)
        if (ICharacterController* cc = ref.Get(); cc && TypeOf(cc) == characterType) out.push_back(cc);
    return out;
}

ICharacterController* StaffService::GetRandomOwnedStaffByCharacterType(CharacterType characterType,
                                                                       bool checkTimedUpgrade) {
    std::vector<ICharacterController*> workers = GetOwnedStaffsByCharacterType(characterType);
    // Shuffles a local copy, so the order in OwnedStaffs, which WorkerAt relies on, stays as it
    // is. Taking the first worker that passes then gives a random choice among the eligible ones.
    ListExtensions::Shuffle(workers);
    for (ICharacterController* cc : workers)
        if (!checkTimedUpgrade || !UpgradeManager::Instance()->HasTimedUpgrade(cc)) return cc;
    // Also the answer when workers of this type exist but checkTimedUpgrade is set and each of
    // them has a timed upgrade.
    return nullptr;
}

bool StaffService::IsAnyStaffByType(CharacterType characterType) const {
    // Looks at live characters, not at hires: a hired cashier counts only once she has been placed
    // on the floor.
    for (const auto& [id, ref] : OwnedStaffs)
        if (ICharacterController* cc = ref.Get(); cc && TypeOf(cc) == characterType) return true;
    return false;
}

int StaffService::GetOwnedStaffCountByCharacterType(CharacterType characterType,
                                                    bool checkTimedUpgrade) const {
    int count = 0;
    // With checkTimedUpgrade set, workers that have a timed upgrade are left out: three workers
    // with one of them boosted give 2.
    for (ICharacterController* cc : GetOwnedStaffsByCharacterType(characterType))
        if (!checkTimedUpgrade || !UpgradeManager::Instance()->HasTimedUpgrade(cc)) ++count;
    return count;
}

int StaffService::WorkerCount() const {
    // Counts entries, including those whose character is gone, so it can exceed the number of live
    // workers.
    return static_cast<int>(OwnedStaffs.Count());
}

ICharacterController* StaffService::WorkerAt(int index) const {
    if (index < 0 || index >= WorkerCount()) return nullptr;
    // The index is a position in OwnedStaffs, not a staff id. The result can be null inside the
    // valid range too, when that character is gone, so callers must test it.
    return (OwnedStaffs.begin() + index)->second.Get();
}

}  // namespace tt
