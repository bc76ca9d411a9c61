/*
 * Gathers the stairs and arrival points of one built floor, then measures each stairs on its own
 * and against each arrival point. The range and sight tests come from InteractionManager and
 * InteractorSight, and findings go into the report as problems, so one stairs can add several.
 */
#include "interactables/stairs_rule.h"

#include <fmt/format.h>

#include <vector>

#include "ai/spawn_manager.h"
#include "core/level_collection.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/interaction_manager.h"
#include "interactables/interactor_sight.h"
#include "interactables/stairs_interactable.h"

namespace tt {

namespace {
void CheckStairs(const std::string& file, const World& world, ContentReport& report) {
    StairsRule::CheckScene(file, world, report);
}
TT_REGISTER_SCENE_RULE(CheckStairs);

// Stairs without a station id are named by their game object, so a report line can still be traced
// to the level.
std::string NameOf(const StairsInteractable& stairs) {
    return stairs.InteractionId.empty() ? "'" + stairs.gameObject()->name() + "' (no station id)"
                                        : stairs.InteractionId;
}
}  // namespace

void StairsRule::CheckScene(const std::string& file, const World& world, ContentReport& report) {
    std::vector<StairsInteractable*> stairs;
    std::vector<SaleswomanSpawnPoint*> arrivals;
    for (GameObject* go : world.AllObjects()) {
        if (!go) continue;
        go->GetComponents<StairsInteractable>(stairs);
        go->GetComponents<SaleswomanSpawnPoint>(arrivals);
    }
    // Checking waits until the whole floor has been walked, because stairs are compared with
    // arrival points that sit on other objects.
    Check(file, stairs, arrivals, report);
}

void StairsRule::Check(const std::string& file, std::span<StairsInteractable* const> stairs,
                       std::span<SaleswomanSpawnPoint* const> arrivals, ContentReport& report) {
    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    for (const StairsInteractable* s : stairs) {
        if (!s) continue;
        auto problem = [&](const std::string& reason) {
            report.problems.push_back({file, "$", fmt::format("stairs {}: {}", NameOf(*s), reason)});
        };
        // A collection that fails to load counts as holding no level, so each stairs is then
        // reported.
        if (!levels || !levels->FindById(s->GoingLevel))
            problem(fmt::format("GoingLevel {} is no level of {}", s->GoingLevel, LevelCollection::PATH));
        if (!s->interactionData()) problem("no InteractionData");
        const GameObject* area = s->SeeArea.Get();
        const Collider* seen = area ? area->GetComponent<Collider>() : nullptr;
        // Without a collider there is nothing for the line of sight to meet, so the arrival checks
        // are skipped; problems already found for these stairs stay in the report.
        if (!seen) {
            problem("SeeArea names no object with a collider");
            continue;
        }
        for (const SaleswomanSpawnPoint* point : arrivals) {
            if (!point) continue;
            const Transform* at = point->transform();
            float distance = 0.0f;
            // Both tests must hold for a problem: an arrival point in range but facing away from
            // SeeArea is fine, and so is one facing it from out of range.
            if (!InteractionManager::InRangeFrom(at->Position(), s, true, distance) ||
                !InteractorSight::LineMeets(at->Position(), at->Forward(), *seen))
                continue;
            problem(
                fmt::format("arriving at '{}' she stands in their range facing SeeArea and would go "
                            "straight back",
                            point->gameObject()->name()));
        }
    }
}

}  // namespace tt
