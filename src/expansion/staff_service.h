// StaffService: the roster of workers the player can hire and who is on duty.
// It keeps the authored entries (re-priced by the remote "StaffList"), the
// record of who was hired (the saved Staff unlock list, kept forever) and the
// live characters of the hired workers of the floor being played: they are
// returned to their pools before a level loads and the floor's own hires are
// spawned 0.1 s after it has loaded. Persistent manager, disabled in the
// start-up scene until GameStarter enables it; main thread, any phase.
#pragma once
#include <set>
#include <vector>

#include "core/character_types.h"
#include "core/ordered_map.h"
#include "core/singleton.h"
#include "economy/istaff_roster.h"
#include "engine/object.h"
#include "expansion/staff_data.h"

namespace tt {

class ICharacterController;
class StaffSpawnPoint;
struct SpawnedStaffVariables;

class StaffService : public Singleton<StaffService>, public IStaffRoster {
public:
    TT_SINGLETON(StaffService)
    static constexpr const char* REMOTE_KEY = "StaffList";
    static constexpr const char* ANALYTICS_EVENT = "UnlockStaff";
    static constexpr const char* ANALYTICS_PARAMETER = "UnlockStaffId";
    static constexpr float SPAWN_DELAY_SECONDS = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

    // Level flow: reload the roster and spawn this floor's hires a moment later.
    void LevelLoaded();
    // Before a level loads: every live worker back to its pool.
    void ClearLevel();

    // Records the hire, reports it and spawns the worker as new. Refused
    // (false, nothing recorded) for an unknown id or one already hired.
    bool HireStaff(int staffId);
    // The same, paid first through the player's money path; when she cannot
    // pay the whole price nothing is taken or recorded.
    bool HireStaff(int staffId, int unlockCost);
    // Spawns the hired workers of the active floor as owned staff.
    void SpawnOwnedStaffs();
    bool IsHired(int staffId) const;
    // A tailor waits for her machine: locked while the station she serves has
    // no id, does not exist on this floor or is not bought yet. Others never are.
    static bool IsLockedByStation(const StaffData& staff);
    // Not hired and not locked: a desk may sell it now.
    bool IsHireable(const StaffData& staff) const { return !IsHired(staff.Id) && !IsLockedByStation(staff); }
    // The lowest plain price of the active floor's workers of that area a desk
    // may sell now; -1 when there is none. Allocates nothing.
    int CheapestHireablePrice(StationType stationType) const;
    // Every worker of every floor, in the collection's order.
    const OrderedMap<int, StaffData>& Roster() const { return staffDictionaryByID; }

    // ---- roster of the active floor, in the collection's order ----
    std::vector<int> GetAllStaffIds();
    std::vector<int> GetAllStaffIdsByStationType(StationType stationType);
    // The first Shop worker not hired whose post is open (a tailor's machine
    // bought); null (and a log line) when none is left.
    const StaffData* GetNextStaffData();
    // The same without the log line (asked again and again by a station with no offer).
    const StaffData* PeekNextStaffData();
    std::vector<const StaffData*> GetAllLockedStaffDatas();
    std::vector<int> GetAllLockedStaffIds();
    // Null (and an error line) for an id the collection does not hold.
    const StaffData* GetStaffData(int staffId);

    // ---- live workers of the floor ----
    // Null when cc is no live worker.
    const StaffData* GetStaffData(const ICharacterController* characterController);
    // An id already present keeps its earlier controller.
    void AddOwnedStaff(int staffId, ICharacterController* characterController);
    void RemoveOwnedStaff(int staffId);
    ICharacterController* GetOwnedStaff(int staffId) const;
    void ClearOwnedStaff();
    std::vector<ICharacterController*> GetOwnedStaffsByCharacterType(CharacterType characterType) const;
    ICharacterController* GetRandomOwnedStaffByCharacterType(CharacterType characterType,
                                                             bool checkTimedUpgrade);
    bool IsAnyStaffByType(CharacterType characterType) const;
    int GetOwnedStaffCountByCharacterType(CharacterType characterType, bool checkTimedUpgrade) const;

    // IStaffRoster: the live workers in hiring order; none is an extra worker yet.
    int WorkerCount() const override;
    ICharacterController* WorkerAt(int index) const override;
    bool IsExtraWorker(int) const override { return false; }

    OrderedMap<int, Ref<ICharacterController>> OwnedStaffs;

private:
    void LoadRoster();
    static bool HasPost(const StaffData& data);
    bool Hire(int staffId, int unlockCost, bool paid);
    void Spawn(const std::vector<SpawnedStaffVariables>& staff, bool isNew);
    StaffSpawnPoint* SpawnPoint();
    static int ActiveLevelId();
    static CharacterType TypeOf(ICharacterController* cc);

    OrderedMap<int, StaffData> staffDictionaryByID;
    Ref<StaffSpawnPoint> staffSpawnPoint;
    std::set<int> reportedMissingIds;        // hired ids the collection lost, logged once each
    static constexpr int MAX_IDS_NAMED = 8;  // a line names this many lost ids, then counts the rest
};

}  // namespace tt
