/*
 * Takes departing characters out of the level after a tiny delay and gives them back to their
 * pools. DestroyCharacter lists the character in leaving and starts Despawn, which takes it off
 * the list, asks the customer spawn points to release it, reports a drop in the customer count if
 * one did, and ends in ReturnToPool. Enabled points register themselves in a static list that
 * NearestTo searches.
 */
#include "ai/destroy_point.h"

#include <algorithm>

#include "ai/customer_spawn_point.h"
#include "ai/spawn_manager.h"
#include "characters/icharacter_controller.h"
#include "core/coroutine_dispatcher.h"
#include "core/event_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(DestroyPoint)

namespace {
// Grows only as floors load; looked through when someone leaves.
std::vector<DestroyPoint*>& Enabled() {
    static std::vector<DestroyPoint*> points;
    return points;
}
}  // namespace

void DestroyPoint::OnEnable() {
    // The search keeps a point from being listed twice if it is enabled again without a disable
    // between.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void DestroyPoint::OnDisable() {
    std::erase(Enabled(), this);
}

DestroyPoint* DestroyPoint::NearestTo(const Vec3& at) {
    DestroyPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (DestroyPoint* point : Enabled()) {
        const Vec3 p = point->transform()->Position();
        const float distance = glm::length(Vec2(p.x - at.x, p.z - at.z));
        // The strict comparison keeps the earlier registered point when two are equally far.
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

DestroyPoint::DestroyPoint() {
    leaving.reserve(CustomerSpawnPoint::COUNTED_CAPACITY);
}

bool DestroyPoint::IsLeaving(const GameObject* character) const {
    return std::any_of(leaving.begin(), leaving.end(),
                       [&](const Ref<GameObject>& c) { return c == character; });
}

void DestroyPoint::DestroyCharacter(GameObject* character) {
    // A second request during the delay stops here, so one departure starts one Despawn.
    if (!IsAlive(character) || !character->activeInHierarchy() || IsLeaving(character)) return;
    std::erase_if(leaving, [](const Ref<GameObject>& c) { return !c; });
    leaving.emplace_back(character);
    // The dispatcher runs the delay so the character still goes home if this point goes first.
    CoroutineDispatcher::StartCoroutine(Despawn(this, character));
}

void DestroyPoint::Forget(const GameObject* character) {
    std::erase_if(leaving, [&](const Ref<GameObject>& c) { return !c || c == character; });
}

Routine DestroyPoint::Despawn(Ref<DestroyPoint> self, Ref<GameObject> character) {
    co_await WaitForSeconds(DESPAWN_DELAY_SECONDS);
    // Taken off the list before the checks below, so that a character which leaves early is not
    // still marked as leaving when its pool hands it out again.
    if (self) self->Forget(character.Get());
    // Gone with its level: nothing to return, and its spawn point went with it.
    GameObject* go = character.Get();
    // An inactive character has already been put away by someone else; going on would return it
    // twice.
    if (!go || !go->activeInHierarchy()) co_return;
    bool wasCounted = false;
    if (SpawnManager::IsAvailable()) {
        std::vector<ISpawnPoint*> ownList;
        // The point's own buffer is reused while the point lives; a local list stands in once it
        // is gone.
        std::vector<ISpawnPoint*>& points = self ? self->spawnPoints : ownList;
        SpawnManager::Instance()->GetSpawnPointsByType(SpawnPointType::CustomerSpawnPoint, points);
        // The loop asks each point without stopping at the first match, yet the count event below
        // is raised at most once.
        for (ISpawnPoint* point : points)
            if (auto* spawner = dynamic_cast<CustomerSpawnPoint*>(point); spawner && spawner->Release(go))
                wasCounted = true;
        // Emptied so the buffer holds no raw pointers to spawn points between departures.
        points.clear();
    }
    if (wasCounted) EventService::Instance()->OnCustomerCountChanged(false);
    ReturnToPool(go);
}

void DestroyPoint::ReturnToPool(GameObject* character) {
    ICharacterController* cc = character->GetComponent<ICharacterController>();
    const PoolType pool =
        cc ? cc->GetCharacterValue<PoolType>(CharacterDataType::PoolType) : PoolType::Undefined;
    // Both Undefined and the zero value of the enum count as no pool, so unset character data is
    // caught as well.
    if (pool == PoolType::Undefined || pool == PoolType{}) {
        Log::Error("DestroyPoint: '{}' names no pool in its character data; it is switched off instead",
                   character->name());
        character->SetActive(false);
        return;
    }
    PoolingSystem::Instance()->Destroy(pool, character);
}

}  // namespace tt
