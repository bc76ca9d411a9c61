// CustomerSpawnPoint: lets customers into the store. Every frame, while no
// spawn is under way and fewer customers are in the store than
// floor(free reading tables x FrenzyMultiplier), it spawns one per
// CustomerSpawnPeriod: the count rises at once and the customer, from a
// random pool of CustomerPoolTypes, appears 0.01 s later within a metre of
// the point. It remembers whom it counted so only those are uncounted when
// they leave (DestroyPoint); the count never drops below 0. Whenever the
// cap rises, each customer pool is built up to it ahead of play. Lives in a level
// scene; registers with the SpawnManager while enabled.
#pragma once
#include <vector>

#include "ai/spawn_manager.h"
#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/log_once.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class CustomerSpawnPoint : public Component, public ISpawnPoint {
public:
    TT_COMPONENT(CustomerSpawnPoint)
    static constexpr float CREATE_DELAY_SECONDS = 0.01f;
    static constexpr float SCATTER_RADIUS_METERS = 1.0f;
    static constexpr int COUNTED_CAPACITY = 32;

    CustomerSpawnPoint();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Raises the count now; the customer follows after CREATE_DELAY_SECONDS. Returns no list.
    std::vector<ICharacterController*> Spawn() override;

    // The frenzy's customer multiplier; the cap reads it.
    float FrenzyMultiplier() const { return frenzyMultiplier; }
    void SetFrenzyMultiplier(float multiplier) { frenzyMultiplier = multiplier; }
    // floor(free reading tables x FrenzyMultiplier).
    int CustomerCap() const;
    int CurrentCustomerCount() const { return currentCustomerCount; }
    bool IsSpawning() const { return isSpawning; }
    float SpawnPeriod() const { return spawnPeriod; }
    // Forgets a customer this point counted; false for anyone else.
    bool Release(const GameObject* character);

    static constexpr SpawnPointType spawnPointType = SpawnPointType::CustomerSpawnPoint;

private:
    static Routine CreateLater(Ref<CustomerSpawnPoint> self);
    // The count raised for a spawn that made nobody goes back down.
    static void Uncount();
    void CreateCustomer();
    void OnCountChanged(bool increased);
    // Builds every customer pool up to the cap once it rises, so the mix of
    // customers in the store never makes a pool grow mid-play.
    void ReserveFor(int cap);

    float frenzyMultiplier = 1.0f;
    std::vector<PoolType> customerPoolTypes;
    float lastSpawnTime = 0.0f;
    float spawnPeriod = 0.0f;
    bool isSpawning = false;
    int currentCustomerCount = 0;
    int reservedCap = 0;
    std::vector<Ref<GameObject>> counted;
    LogOnce createFailedLog;
};

}  // namespace tt
