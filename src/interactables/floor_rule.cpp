/*
 * Checks a loaded level scene for what a selling floor needs and for ids that clash. The
 * registered rule hands each scene to CheckScene, which ignores scenes the level collection
 * doesn't list, then walks the world's objects once, counting doors, desks and tills and gathering
 * station and tile ids. The counts go to CheckSellingFloor and the ids to CheckIds, which compares
 * them with each other and with the other levels' scene files. Those levels are read as raw JSON
 * through CollectAuthored, so no second world is built. Findings are appended to the report, and
 * none of them stops the remaining checks.
 */
#include "interactables/floor_rule.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "ai/customer_spawn_point.h"
#include "ai/reading_table.h"
#include "core/level_collection.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "expansion/tile_expendable.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/interactable.h"

namespace tt {

namespace {

void CheckFloor(const std::string& file, const World& world, ContentReport& report) {
    FloorRule::CheckScene(file, world, report);
}
TT_REGISTER_SCENE_RULE(CheckFloor);

// Without a level collection no scene counts as a level, so CheckScene then reports nothing.
bool IsLevelScene(const std::string& sceneName) {
    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    if (!levels) return false;
    return std::any_of(levels->Levels.begin(), levels->Levels.end(),
                       [&](const Level& l) { return l.SceneName == sceneName; });
}

}  // namespace

// Turns a scene file path into the form Level::SceneName uses: "Scenes/Floor2.json" becomes
// "Floor2". Either part may be absent, and a bare ".json" is left as it is.
std::string FloorRule::SceneNameOf(const std::string& file) {
    std::string name = file;
    if (name.rfind("Scenes/", 0) == 0) name = name.substr(7);
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}

void FloorRule::CheckScene(const std::string& file, const World& world, ContentReport& report) {
    // Only the floors of the level collection; the start-up scene and test scenes sell nothing.
    if (!IsLevelScene(SceneNameOf(file))) return;
    int doors = 0, desks = 0, tills = 0;
    AuthoredIds ids;
    std::vector<Interactable*> stations;
    for (GameObject* go : world.AllObjects()) {
        if (!go) continue;
        if (go->GetComponent<CustomerSpawnPoint>()) ++doors;
        if (go->GetComponent<ReadingTable>()) ++desks;
        // The vector is reused from object to object; emptying it keeps an earlier object's
        // stations from being counted again.
        stations.clear();
        go->GetComponents<Interactable>(stations);
        for (Interactable* s : stations) {
            if (!s) continue;
            auto* till = dynamic_cast<CashRegisterInteractable*>(s);
            // The floor's till has a cashier's place; a makeup desk's cash tray does not.
            if (till && till->IsFiller(CharacterType::Customer) &&
                till->CanCharacterInteract(CharacterType::Saler) && till->cashierWaitPoint)
                ++tills;
            // Stations without an id are left out, otherwise two of them would be reported as a
            // duplicate.
            if (!s->InteractionId.empty()) ids.stations.push_back(s->InteractionId);
            if (auto* tile = dynamic_cast<TileExpendable*>(s)) ids.tiles.push_back(tile->Id);
        }
    }
    CheckSellingFloor(file, doors, desks, tills, report);
    CheckIds(file, ids, report);
}

void FloorRule::CheckSellingFloor(const std::string& file, int customerDoors, int makeupDesks, int tills,
                                  ContentReport& report) {
    // A floor without customer doors needs neither desk nor till, so zero counts are fine there.
    if (customerDoors == 0) return;
    if (makeupDesks == 0)
        report.problems.push_back(
            {file, "$",
             "customers come to this floor but it has no makeup desk (ReadingTable) to let them in"});
    if (tills == 0)
        report.problems.push_back(
            {file, "$", "customers come to this floor but it has no till where they pay and she collects"});
}

// Walks the JSON depth first and appends to out without clearing it. Empty station ids are
// skipped, as in CheckScene, and a tile id counts only when it is an integer.
void FloorRule::CollectAuthored(const Json& node, AuthoredIds& out) {
    if (node.is_array()) {
        for (const Json& child : node) CollectAuthored(child, out);
        return;
    }
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if ((key == "InteractionId" || key == "InteractableID") && value.is_string() &&
            !value.get<std::string>().empty())
            out.stations.push_back(value.get<std::string>());
        else if (key == "TileExpendable" && value.is_object() && value.contains("Id") &&
                 value["Id"].is_number_integer())
            out.tiles.push_back(value["Id"].get<int>());
        // Matched values are searched too: {"TileExpendable": {"Id": 4, "InteractionId": "a"}}
        // yields tile 4 and then station "a". Plain values end the recursion at the is_object
        // test.
        CollectAuthored(value, out);
    }
}

void FloorRule::CheckIds(const std::string& file, const AuthoredIds& ids, ContentReport& report) {
    // Filled while looking for repeats on this floor, then used as the lookup for the other
    // levels. An id used three times here gives two problems, one for each failed insert.
    std::set<std::string> seen;
    for (const std::string& id : ids.stations)
        if (!seen.insert(id).second)
            report.problems.push_back(
                {file, "$", fmt::format("station id '{}' is used twice on this floor", id)});
    std::set<int> seenTiles;
    for (int id : ids.tiles)
        if (!seenTiles.insert(id).second)
            report.problems.push_back({file, "$", fmt::format("tile id {} is used twice on this floor", id)});

    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    if (!levels) return;
    const std::string own = SceneNameOf(file);
    for (const Level& level : levels->Levels) {
        // The floor's own entry must be skipped, or each of its ids would be reported as shared
        // with itself.
        if (level.SceneName == own || level.SceneName.empty()) continue;
        Json doc;
        std::string error;
        // A missing scene is the level collection's own problem.
        if (!Resources::ReadJsonFile("Scenes/" + level.SceneName, doc, error)) continue;
        // Fresh for each level, so a clash is reported under the level that really has the id.
        AuthoredIds other;
        CollectAuthored(doc, other);
        for (const std::string& id : other.stations)
            if (seen.count(id))
                report.problems.push_back({file, "$",
                                           fmt::format("station id '{}' is used on level {} ({}) too; all "
                                                       "floors share one saved Interactions map",
                                                       id, level.LevelId, level.SceneName)});
        for (int id : other.tiles)
            if (seenTiles.count(id))
                report.problems.push_back(
                    {file, "$",
                     fmt::format("tile id {} is used on level {} ({}) too; all floors share one unlock list",
                                 id, level.LevelId, level.SceneName)});
    }
}

}  // namespace tt
