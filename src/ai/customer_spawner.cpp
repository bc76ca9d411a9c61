/*
 * Keeps one arcade machine supplied with visitors. Awake finds the machine among the parents and
 * reports setup mistakes; FixedUpdate then watches for a free machine and starts a delayed spawn.
 * SpawnAgent takes a pooled character, gives it the machine, lets it claim the seat and scatters
 * it around the spawner. The isSpawning flag ties the steps together: it is set when the delay
 * starts and cleared when the spawn runs or the component is disabled.
 */
#include "ai/customer_spawner.h"

#include <algorithm>

#include "ai/arcade_machine.h"
#include "ai/ireading_table_agent.h"
#include "ai/spawn_placement.h"
#include "core/configuration_service.h"
#include "core/game_math.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CustomerSpawner)

// The arcade's visitors come from pools of their own, so they and the
// store's customers never take each other's places.
void CustomerSpawner::Reflect(Reflector& r) {
    r.Field("CustomerPoolTypes", customerPoolTypes);
}

void CustomerSpawner::Awake() {
    readingTable = GetComponentInParent<ArcadeMachine>();
    if (customerPoolTypes.empty())
        Log::Error(
            "CustomerSpawner '{}': CustomerPoolTypes must list at least one reader pool; it spawns no "
            "visitor",
            name());
    const std::vector<PoolType>& store = ConfigurationService::Configurations().CustomerPoolTypes;
    // A shared pool is reported but stays in the list, so SpawnAgent can still draw from it.
    for (PoolType type : customerPoolTypes)
        if (std::find(store.begin(), store.end(), type) != store.end())
            Log::Error(
                "CustomerSpawner '{}': pool {} is also a store customer pool ({}); readers need pools of "
                "their own",
                name(), EnumName(type), Resources::FileNameOf(ConfigurationService::PATH));
    if (!readingTable)
        Log::Error("CustomerSpawner '{}' stands under no ArcadeMachine; it spawns no visitor", name());
}

void CustomerSpawner::FixedUpdate() {
    ArcadeMachine* machine = readingTable.Get();
    // The delay spans several physics ticks; without isSpawning each of them would start another
    // spawn.
    if (!machine || customerPoolTypes.empty() || isSpawning) return;
    if (!machine->IsAvailable() || machine->IsOccupied()) return;
    isSpawning = true;
    StartCoroutine(SpawnLater(this));
}

Routine CustomerSpawner::SpawnLater(Ref<CustomerSpawner> self) {
    co_await WaitForSeconds(SPAWN_DELAY_SECONDS);
    if (self) self->SpawnAgent();
}

void CustomerSpawner::SpawnAgent() {
    // Cleared before the early returns, so a failed attempt is tried again from FixedUpdate.
    isSpawning = false;
    ArcadeMachine* machine = readingTable.Get();
    // Someone may have sat down during the delay, so the seat is checked again.
    if (!machine || machine->IsOccupied()) return;
    // The upper bound is exclusive: three pools give index 0, 1 or 2. FixedUpdate has already
    // ruled out an empty list.
    const PoolType type = customerPoolTypes[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(customerPoolTypes.size())))];
    GameObject* visitor = PoolingSystem::Instance()->Create(type, transform());
    if (!visitor) return;
    IReadingTableAgent* agent = visitor->GetComponent<IReadingTableAgent>();
    if (!agent) {
        agentLog.Error("CustomerSpawner '{}': pool {} gives no reading agent; the visitor goes back", name(),
                       EnumName(type));
        PoolingSystem::Instance()->Destroy(type, visitor);
        return;
    }
    agentLog.Clear();
    agent->SetReadingTable(machine);
    // On false the agent has already returned itself to its pool, so the visitor must not be
    // touched again here.
    if (!agent->OnSpawn()) return;
    PlaceSpawnedCharacter(
        visitor, transform()->InverseTransformPoint(transform()->Position() +
                                                    GameMath::RandomOnCircleXZ(SCATTER_RADIUS_METERS)));
}

}  // namespace tt
