/*
 * SpawnStaff stores the list and the new-or-owned flag, then Spawn picks the parent by that flag
 * and creates, scatters and announces the workers one by one. The stored list outlives the pass,
 * so a plain Spawn through ISpawnPoint repeats the last request.
 */
#include "ai/staff_spawn_point.h"

#include <cmath>

#include "ai/spawn_placement.h"
#include "characters/camera_manager.h"
#include "characters/icharacter_controller.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(StaffSpawnPoint)

namespace {
// Draws points from the cube between -1 and 1 until one lies in the unit sphere. The sphere fills
// about 52% of the cube, so two draws do on average.
Vec3 RandomInUnitSphere() {
    for (;;) {
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void StaffSpawnPoint::Reflect(Reflector& r) {
    r.Field("NewStaffParent", newStaffParent);
    r.Field("OwnedStaffsParent", ownedStaffsParent);
}

void StaffSpawnPoint::OnEnable() {
    SpawnManager::Instance()->AddSpawnPoint(spawnPointType, this);
}

void StaffSpawnPoint::OnDisable() {
    if (SpawnManager::IsAvailable()) SpawnManager::Instance()->RemoveSpawnPoint(spawnPointType, this);
}

std::vector<ICharacterController*> StaffSpawnPoint::SpawnStaff(
    const std::vector<SpawnedStaffVariables>& staff, bool isNew) {
    spawnedStaffsVariables = staff;
    isNewStaff = isNew;
    return Spawn();
}

// An unset parent means the point itself.
Transform* StaffSpawnPoint::Parent() const {
    Transform* chosen = isNewStaff ? newStaffParent.Get() : ownedStaffsParent.Get();
    return chosen ? chosen : transform();
}

std::vector<ICharacterController*> StaffSpawnPoint::Spawn() {
    std::vector<ICharacterController*> out;
    if (spawnedStaffsVariables.empty()) return out;
    Transform* parent = Parent();
    // Two workers give radius 1 and eight give 3. The return on an empty list must come first,
    // since log2(0) is minus infinity.
    const float radius = std::log2(static_cast<float>(spawnedStaffsVariables.size()));
    for (const SpawnedStaffVariables& entry : spawnedStaffsVariables) {
        GameObject* worker = PoolingSystem::Instance()->Create(entry.Type, parent);
        if (!worker) continue;  // the pools have logged why
        const Vec3 p = RandomInUnitSphere();
        // Dropping y keeps the workers at the parent's height.
        PlaceSpawnedCharacter(worker, Vec3(p.x, 0.0f, p.z) * radius);
        if (isNewStaff) CameraManager::Instance()->ShowWithCam(worker, SHOW_WITH_CAMERA_SECONDS);
        ICharacterController* cc = worker->GetComponent<ICharacterController>();
        // Announced even when the worker has no controller, so listeners must accept null; the
        // returned list leaves such workers out.
        StaffSpawned(entry.StaffId, cc);
        if (cc) out.push_back(cc);
    }
    return out;
}

}  // namespace tt
