// FloorRule: the content checker's rules for a level's floor as a whole. A
// floor customers come to (it has a customer spawn point) needs makeup desks
// (they let customers in) and a till (where they pay); station and tile ids
// are unique on the floor and across every level of the level collection,
// since all floors share one saved Interactions map and one unlock list.
// Registered with the ContentChecker at start-up; runs only there.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/content_checker.h"
#include "engine/json.h"

namespace tt {

class FloorRule {
public:
    // Station ids and tile ids a scene file authors, read from its JSON (overrides included).
    struct AuthoredIds {
        std::vector<std::string> stations;
        std::vector<int> tiles;
    };

    static void CheckScene(const std::string& file, const World& world, ContentReport& report);
    // A floor with customerDoors > 0 is a selling floor.
    static void CheckSellingFloor(const std::string& file, int customerDoors, int makeupDesks, int tills,
                                  ContentReport& report);
    // ids (this floor's, as built) against each other and against what the other levels' scenes author.
    static void CheckIds(const std::string& file, const AuthoredIds& ids, ContentReport& report);
    static void CollectAuthored(const Json& node, AuthoredIds& out);
    // The level collection's scene name of a scene file ("Scenes/ShopFloor.json" -> "ShopFloor").
    static std::string SceneNameOf(const std::string& file);
};

}  // namespace tt
