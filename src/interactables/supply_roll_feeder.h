// SupplyRollFeeder: the roll rack beside a supply desk. It takes one roll of
// its colour from the supply stock (what the desk's panel sells) every
// moneySpawnPeriod seconds while its container has room, and lays it on the
// rack, where the player and the tailors pick rolls up for the sewing
// machines. An empty stock adds nothing. Scene component; acts in Update.
#pragma once
#include "core/currency_types.h"
#include "interactables/auto_spawn_for_container.h"

namespace tt {

class SupplyRollFeeder : public AutoSpawnForContainer {
public:
    TT_COMPONENT(SupplyRollFeeder)
    void Reflect(Reflector& r) override;

    SupplyType supplyType = SupplyType::RedRoll;
    // Rolls this rack has taken from the stock since it was built (tests, tallies).
    int rollsTaken = 0;

protected:
    void Spawn(ContainerInteractable* target) override;
};

}  // namespace tt
