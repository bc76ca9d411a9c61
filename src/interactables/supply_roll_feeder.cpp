#include "interactables/supply_roll_feeder.h"

#include "engine/transform.h"
#include "interactables/container_interactable.h"
#include "interactables/supply_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(SupplyRollFeeder);

void SupplyRollFeeder::Reflect(Reflector& r) {
    AutoSpawnForContainer::Reflect(r);
    r.Field("SupplyType", supplyType);
}

void SupplyRollFeeder::Spawn(ContainerInteractable* target) {
    // The stock is paid for at the desk; a roll leaves it only when the rack has room for it.
    if (!SupplyManager::RequestSupply(supplyType, 1)) return;
    target->AddItem(transform()->Position());
    ++rollsTaken;
}

}  // namespace tt
