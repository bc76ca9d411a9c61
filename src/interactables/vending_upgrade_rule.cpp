/*
 * Reports the vending machines in a scene whose upgrades have no price to sell at, and automatic
 * ones whose fee upgrade has a price. The registered function passes the scene to CheckScene,
 * which gathers the machines for Check. Check only reads them and appends to the report, so one
 * machine can add up to two problems.
 */
#include "interactables/vending_upgrade_rule.h"

#include <fmt/format.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"
#include "interactables/vending_auto_interactable.h"
#include "interactables/vending_interactable.h"

namespace tt {

namespace {
void CheckVendingUpgrades(const std::string& file, const World& world, ContentReport& report) {
    VendingUpgradeRule::CheckScene(file, world, report);
}
TT_REGISTER_SCENE_RULE(CheckVendingUpgrades);

// Falls back to the object's name, so a machine without a station id can still be found from the
// report.
std::string NameOf(const VendingInteractable& machine) {
    return machine.InteractionId.empty() ? "'" + machine.gameObject()->name() + "' (no station id)"
                                         : machine.InteractionId;
}
}  // namespace

void VendingUpgradeRule::CheckScene(const std::string& file, const World& world, ContentReport& report) {
    std::vector<VendingInteractable*> machines;
    for (GameObject* go : world.AllObjects())
        if (go) go->GetComponents<VendingInteractable>(machines);
    Check(file, machines, report);
}

void VendingUpgradeRule::Check(const std::string& file, std::span<VendingInteractable* const> machines,
                               ContentReport& report) {
    constexpr const char* KINDS[] = {"capacity", "fee"};
    for (const VendingInteractable* machine : machines) {
        if (!machine) continue;
        const InteractionData* data = machine->interactionData();
        // No customer pays a fee into an automatic machine: a priced fee
        // upgrade there would sell the player nothing.
        const bool automatic = dynamic_cast<const VendingAutoInteractable*>(machine) != nullptr;
        // The ids match CAPACITY_UPGRADE_ID and FEE_UPGRADE_ID and also index KINDS, so another
        // upgrade needs a name there and a higher bound here.
        for (int id = 0; id < 2; ++id) {
            const InteractionUpgradeItem* item = machine->UpgradeItem(id);
            // The test is reversed here: a missing item or an empty price list passes. The
            // continue keeps this case from the general check below, which would report exactly
            // that. With only upgrade 0 priced, an automatic machine adds no problem, while an
            // ordinary one adds one for upgrade 1.
            if (automatic && id == 1) {
                if (item && !item->Prices.empty())
                    report.problems.push_back(
                        {file, "$",
                         fmt::format("automatic vending machine {} ({}): upgrade 1 (fee) has prices, but no "
                                     "customer pays it a fee; leave its Prices empty",
                                     NameOf(*machine), machine->InteractionDataPath)});
                continue;
            }
            if (item && !item->Prices.empty()) continue;
            report.problems.push_back(
                {file, "$",
                 fmt::format("vending machine {} ({}): upgrade {} ({}) {}", NameOf(*machine),
                             data ? machine->InteractionDataPath : std::string("no InteractionData"), id,
                             KINDS[id], item ? "has no price" : "is missing from UpgradeItems")});
        }
    }
}

}  // namespace tt
