// StaffSpawnPoint: where hired staff enter a level. SpawnStaff takes each
// requested worker from its pool, scatters a group around the parent for new
// or for owned staff (radius log2 of the group's size, so one stands exactly
// there), shows a new worker with the camera for a moment, and announces
// each one through StaffSpawned for the staff roster. One per level scene;
// registers with the SpawnManager while enabled; main thread.
#pragma once
#include <vector>

#include "ai/spawn_manager.h"
#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace tt {

// One worker to spawn: its pool and its staff id, fixed when made.
struct SpawnedStaffVariables {
    SpawnedStaffVariables(PoolType type, int staffId) : Type(type), StaffId(staffId) {}
    PoolType Type = PoolType::Undefined;
    int StaffId = 0;
};

class StaffSpawnPoint : public Component, public ISpawnPoint {
public:
    TT_COMPONENT(StaffSpawnPoint)
    static constexpr float SHOW_WITH_CAMERA_SECONDS = 2.0f;
    static constexpr SpawnPointType spawnPointType = SpawnPointType::StaffSpawnPoint;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Stores the request and runs Spawn.
    std::vector<ICharacterController*> SpawnStaff(const std::vector<SpawnedStaffVariables>& staff,
                                                  bool isNew);
    std::vector<ICharacterController*> Spawn() override;

    // (staff id, its character) for every worker placed; the staff roster listens.
    Event<int, ICharacterController*> StaffSpawned;

    Ref<Transform> newStaffParent;
    Ref<Transform> ownedStaffsParent;

private:
    Transform* Parent() const;

    std::vector<SpawnedStaffVariables> spawnedStaffsVariables;
    bool isNewStaff = false;
};

}  // namespace tt
