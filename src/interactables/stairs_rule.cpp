/*
 * Checks the stairs of a built scene and adds a problem to the report for each rule they break.
 * CheckScene gathers the stairs and the player's spawn points from the world, and Check holds them
 * against the level collection, the target floor and the arrival points of their own floor. The
 * target floor is not built for this: its scene file is read as JSON and searched for spawn point
 * kinds. One stairs can yield several problems, since most tests do not stop the later ones.
 */
#include "interactables/stairs_rule.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "ai/spawn_manager.h"
#include "core/level_collection.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/floor_rule.h"
#include "interactables/interaction_manager.h"
#include "interactables/interactor_sight.h"
#include "interactables/stairs_interactable.h"

namespace tt {

namespace {
void CheckStairs(const std::string& file, const World& world, ContentReport& report) {
    StairsRule::CheckScene(file, world, report);
}
TT_REGISTER_SCENE_RULE(CheckStairs);

// The spawn point kinds a scene file authors for her (SaleswomanSpawnPoint components).
void CollectArrivals(const Json& node, std::vector<std::string>& out) {
    if (node.is_array()) {
        for (const Json& child : node) CollectArrivals(child, out);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("type") && node["type"] == "SaleswomanSpawnPoint") {
        const Json* kind = node.contains("SpawnPointType") ? &node["SpawnPointType"] : nullptr;
        // A component without a kind, or with one that is not text, counts as an entrance point,
        // so it can never satisfy the search for a ladder point.
        out.push_back(kind && kind->is_string() ? kind->get<std::string>() : "EntranceSpawnPoint");
    }
    // The search goes on into the values of a matching object too, so components are found at any
    // depth. Duplicate kinds may be collected; that does no harm, as the list is only searched.
    for (const auto& [key, value] : node.items()) CollectArrivals(value, out);
}

// Empty when the target floor holds the point she would arrive at coming by
// these stairs (the descending-ladder point going to a later floor, the
// ascending-ladder one going back); else the reason.
std::string ArrivalMissing(const std::string& file, LevelCollection& levels, const Level& target) {
    const std::string own = FloorRule::SceneNameOf(file);
    const Level* here = nullptr;
    // The level is recognised by its scene name. If several levels share that scene, the last one
    // in the collection decides the order.
    for (const Level& l : levels.Levels)
        if (l.SceneName == own) here = &l;
    if (!here) return {};  // a test scene: no floor order to go by
    if (!LevelCollection::HasScene(target))
        return fmt::format("GoingLevel {} names scene '{}', which does not exist", target.LevelId,
                           target.SceneName);
    // The same choice as StairsInteractable::ArrivalPoint, made from the collection's orders
    // because no level is active here: from order 1 to order 3 the descending-ladder point is
    // wanted. The two must change together, or the checker looks for a point the game does not
    // use.
    const SpawnPointType wanted = here->Order < target.Order ? SpawnPointType::DescendingLadderSpawnPoint
                                                             : SpawnPointType::AscendingLadderSpawnPoint;
    Json doc;
    std::string error;
    if (!Resources::ReadJsonFile("Scenes/" + target.SceneName, doc, error))
        return {};  // reported with that file
    std::vector<std::string> kinds;
    CollectArrivals(doc, kinds);
    // The scene file stores the kind as text, so the wanted value is compared by its enum name.
    if (std::find(kinds.begin(), kinds.end(), EnumName(wanted)) != kinds.end()) return {};
    return fmt::format("they lead to {} (level {}), which has no {} for her to arrive at", target.SceneName,
                       target.LevelId, EnumName(wanted));
}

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
        // Without a level collection no target is found, so each stairs is reported as leading to
        // no level instead of the check being skipped.
        const Level* target = levels ? levels->FindById(s->GoingLevel) : nullptr;
        if (!target)
            problem(fmt::format("GoingLevel {} is no level of {}", s->GoingLevel, LevelCollection::PATH));
        else if (std::string missing = ArrivalMissing(file, *levels, *target); !missing.empty())
            problem(missing);
        if (!s->interactionData()) problem("no InteractionData");
        const GameObject* area = s->SeeArea.Get();
        const Collider* seen = area ? area->GetComponent<Collider>() : nullptr;
        // The arrival test below needs a collider for the line of sight to meet, so it is left out
        // for these stairs; problems found before this point stay in the report.
        if (!seen) {
            problem("SeeArea names no object with a collider");
            continue;
        }
        for (const SaleswomanSpawnPoint* point : arrivals) {
            if (!point) continue;
            const Transform* at = point->transform();
            float distance = 0.0f;
            // Both conditions must hold for a problem: a point in range but facing away from
            // SeeArea is accepted, and so is one that faces it from out of range. The point's own
            // position and forward direction stand in for hers on arrival.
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
