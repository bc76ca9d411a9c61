/*
 * Keeps the live spawn points by kind and puts the player's character into a level shortly after
 * it loads. LevelLoaded runs SpawnSaleswoman, whose coroutine waits, asks ArrivalPoint for a point
 * and calls its Spawn. The points register themselves, and the manager holds them by Ref, so
 * lookups skip those already destroyed. The customer multiplier also lives here, because it has to
 * reach doors that register after it was set.
 */
#include "ai/spawn_manager.h"

#include <algorithm>

#include "ai/customer_spawn_point.h"
#include "characters/camera_manager.h"
#include "characters/icharacter_controller.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "engine/log.h"
#include "engine/path_follower.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(SpawnManager)
TT_REGISTER_COMPONENT(SaleswomanSpawnPoint)

void SpawnManager::OnEnable() {
    Listen(LevelManager::Instance()->LevelLoaded, [this] { SpawnSaleswoman(); });
}

// Adding the same point twice keeps one entry, though a customer door is still handed the current
// multiplier again.
void SpawnManager::AddSpawnPoint(SpawnPointType type, ISpawnPoint* point) {
    auto& list = spawnPointsDictionary[type];
    if (std::none_of(list.begin(), list.end(), [&](auto& r) { return r.Get() == point; }))
        list.emplace_back(point);
    // A boost outlives the floor it began on: each new customer door gets it as it opens.
    if (type == SpawnPointType::CustomerSpawnPoint)
        if (auto* customers = dynamic_cast<CustomerSpawnPoint*>(point))
            customers->SetFrenzyMultiplier(customerMultiplier);
}

void SpawnManager::RemoveSpawnPoint(SpawnPointType type, ISpawnPoint* point) {
    auto& list = spawnPointsDictionary[type];
    // Entries whose point is already gone are swept out with the requested one, so dead references
    // do not pile up.
    std::erase_if(list, [&](auto& r) { return !r || r.Get() == point; });
}

std::vector<ISpawnPoint*> SpawnManager::GetSpawnPointsByType(SpawnPointType type) {
    std::vector<ISpawnPoint*> out;
    GetSpawnPointsByType(type, out);
    return out;
}

void SpawnManager::GetSpawnPointsByType(SpawnPointType type, std::vector<ISpawnPoint*>& out) {
    out.clear();
    for (auto& r : spawnPointsDictionary[type])
        if (ISpawnPoint* p = r.Get()) out.push_back(p);
}

// The first live point in registration order wins.
ISpawnPoint* SpawnManager::GetSpawnPointByType(SpawnPointType type) {
    for (auto& r : spawnPointsDictionary[type])
        if (ISpawnPoint* p = r.Get()) return p;
    return nullptr;
}

void SpawnManager::SetMaxCustomerMultiplier(float multiplier) {
    // Stored even when no door is live, since AddSpawnPoint reads it for later ones.
    customerMultiplier = multiplier;
    if (auto* point =
            dynamic_cast<CustomerSpawnPoint*>(GetSpawnPointByType(SpawnPointType::CustomerSpawnPoint)))
        point->SetFrenzyMultiplier(multiplier);
}

ISpawnPoint* SpawnManager::ArrivalPoint() {
    if (ISpawnPoint* point = GetSpawnPointByType(SaleswomanSpawnPointType)) return point;
    if (SaleswomanSpawnPointType == SpawnPointType::EntranceSpawnPoint) return nullptr;
    // Stairs into a floor without their arrival point: she comes in by the door rather than nowhere.
    Log::Error("SpawnManager: this floor has no {} for her; she arrives at its EntranceSpawnPoint",
               EnumName(SaleswomanSpawnPointType));
    // Overwriting the choice makes the fallback stick: the next call looks for the entrance
    // directly and does not log the error again.
    SaleswomanSpawnPointType = SpawnPointType::EntranceSpawnPoint;
    return GetSpawnPointByType(SpawnPointType::EntranceSpawnPoint);
}

void SpawnManager::SpawnSaleswoman() {
    StartCoroutine(SpawnLater(this));
}

Routine SpawnManager::SpawnLater(Ref<SpawnManager> self) {
    co_await WaitForSeconds(SPAWN_DELAY_SECONDS);
    // The manager may be destroyed during the wait, so the Ref is tested before use. The point is
    // looked up only now, which lets points that register during the delay count.
    if (!self) co_return;
    if (ISpawnPoint* point = self->ArrivalPoint()) point->Spawn();
}

void SaleswomanSpawnPoint::Awake() {
    SpawnManager::Instance()->AddSpawnPoint(spawnPointType, this);
}

void SaleswomanSpawnPoint::OnDestroy() {
    // On shutdown the manager can go first; Instance() is called only while it exists.
    if (SpawnManager::IsAvailable()) SpawnManager::Instance()->RemoveSpawnPoint(spawnPointType, this);
}

std::vector<ICharacterController*> SaleswomanSpawnPoint::Spawn() {
    GameObject* player = PoolingSystem::Instance()->Create(PoolType::SalesWoman, transform());
    if (!player) return {};
    auto* follower = player->GetComponent<PathFollower>();
    // The follower stays off while the transform moves and is teleported to the new world position
    // before it is enabled again. Otherwise it could walk her back to where the pool left her.
    if (follower) follower->SetEnabled(false);
    player->transform()->SetLocalPosition(Vec3(0.0f));
    player->transform()->SetLocalRotation(math::Identity());
    if (follower) {
        follower->Teleport(player->transform()->Position());
        follower->SetEnabled(true);
    }
    if (auto* follow = player->GetComponent<FollowedObjectByCamera>()) {
        follow->SetEnabled(true);
        follow->FollowThisObject();
    }
    std::vector<ICharacterController*> out;
    if (auto* cc = player->GetComponent<ICharacterController>()) out.push_back(cc);
    return out;
}

}  // namespace tt
