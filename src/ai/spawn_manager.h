// Spawning: SpawnManager keeps the spawn points by kind and puts the
// player's character into every loaded level (0.1 s after it loads) at the
// spawn point of the kind the stairs chose; SaleswomanSpawnPoint takes the
// player from her pool and makes the camera trail her. Manager is persistent;
// spawn points live in level scenes and register while they exist.
#pragma once
#include <map>
#include <vector>

#include "core/enum_entry.h"
#include "core/singleton.h"
#include "engine/component_factory.h"

namespace tt {

class ICharacterController;

enum class SpawnPointType : std::int32_t {
    EntranceSpawnPoint = 0,
    AscendingLadderSpawnPoint = 1,
    DescendingLadderSpawnPoint = 2,
    StaffSpawnPoint = 3,
    CustomerSpawnPoint = 4,
};
TT_ENUM_NAMES(SpawnPointType, TT_ENUM_ENTRY(SpawnPointType, EntranceSpawnPoint),
              TT_ENUM_ENTRY(SpawnPointType, AscendingLadderSpawnPoint),
              TT_ENUM_ENTRY(SpawnPointType, DescendingLadderSpawnPoint),
              TT_ENUM_ENTRY(SpawnPointType, StaffSpawnPoint),
              TT_ENUM_ENTRY(SpawnPointType, CustomerSpawnPoint));

class ISpawnPoint {
public:
    virtual ~ISpawnPoint() = default;
    virtual std::vector<ICharacterController*> Spawn() = 0;
};

class SpawnManager : public Singleton<SpawnManager> {
public:
    TT_SINGLETON(SpawnManager)
    static constexpr float SPAWN_DELAY_SECONDS = 0.1f;

    void OnEnable() override;

    void AddSpawnPoint(SpawnPointType type, ISpawnPoint* point);
    void RemoveSpawnPoint(SpawnPointType type, ISpawnPoint* point);
    std::vector<ISpawnPoint*> GetSpawnPointsByType(SpawnPointType type);
    // The same into out (cleared first), for callers that keep one list.
    void GetSpawnPointsByType(SpawnPointType type, std::vector<ISpawnPoint*>& out);
    ISpawnPoint* GetSpawnPointByType(SpawnPointType type);
    void SpawnSaleswoman();
    // The frenzy's customer multiplier: kept here across floors and handed to
    // each customer spawn point as it registers (and to the live one now).
    void SetMaxCustomerMultiplier(float multiplier);
    float CustomerMultiplier() const { return customerMultiplier; }
    // Where she appears on the loaded floor: the point of the kind the stairs
    // chose or, when the floor has none, its entrance (one line).
    ISpawnPoint* ArrivalPoint();

    SpawnPointType SaleswomanSpawnPointType = SpawnPointType::EntranceSpawnPoint;

private:
    static Routine SpawnLater(Ref<SpawnManager> self);
    std::map<SpawnPointType, std::vector<Ref<ISpawnPoint>>> spawnPointsDictionary;
    float customerMultiplier = 1.0f;
};

class SaleswomanSpawnPoint : public Component, public ISpawnPoint {
public:
    TT_COMPONENT(SaleswomanSpawnPoint)
    void Reflect(Reflector& r) override { r.Field("SpawnPointType", spawnPointType); }
    void Awake() override;
    void OnDestroy() override;
    std::vector<ICharacterController*> Spawn() override;

    SpawnPointType spawnPointType = SpawnPointType::EntranceSpawnPoint;
};

}  // namespace tt
