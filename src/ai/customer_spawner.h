// CustomerSpawner: brings one visitor to the arcade machine it stands under.
// Each physics tick, while the machine's item container is available, the
// machine is free and no spawn is pending, it takes a reading agent from a
// random pool of its own list (CustomerPoolTypes, authored on the spawner,
// never the store's customers) 0.1 s later, hands it the machine and places it within
// a metre. Child of an ArcadeMachine in a level; fixed steps.
#pragma once
#include <vector>

#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/log_once.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class ArcadeMachine;

class CustomerSpawner : public Component {
public:
    TT_COMPONENT(CustomerSpawner)
    static constexpr float SPAWN_DELAY_SECONDS = 0.1f;
    static constexpr float SCATTER_RADIUS_METERS = 1.0f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    // A pending spawn dies with the object's routines: the next activation may spawn again.
    void OnDisable() override { isSpawning = false; }

    float FrenzyMultiplier() const { return frenzyMultiplier; }  // kept for the frenzy; not read
    void SetFrenzyMultiplier(float multiplier) { frenzyMultiplier = multiplier; }
    bool IsSpawning() const { return isSpawning; }
    ArcadeMachine* ReadingTable() const { return readingTable.Get(); }

private:
    static Routine SpawnLater(Ref<CustomerSpawner> self);
    void SpawnAgent();

    Ref<ArcadeMachine> readingTable;
    float frenzyMultiplier = 1.0f;
    std::vector<PoolType> customerPoolTypes;
    bool isSpawning = false;
    LogOnce agentLog;
};

}  // namespace tt
