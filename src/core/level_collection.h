// LevelCollection: the authored sequence of levels (floors), loaded from
// "Configurations/LevelCollection". Look-up maps by id and by order are built
// on the first query; a repeated id or order replaces the earlier entry.
// Every scene the game can load (the start-up scene and each level's) must
// exist: the content checker and the game's start both hold it to that.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/reflector.h"

namespace tt {

struct Level {
    int LevelId = 0;
    int Order = 0;
    std::string SceneName;
    void Reflect(Reflector& r) {
        r.Field("LevelId", LevelId);
        r.Field("Order", Order);
        r.Field("SceneName", SceneName);
    }
};

struct LevelCollection {
    static constexpr const char* PATH = "Configurations/LevelCollection";
    // The scene the game boots into; its starter loads the saved level.
    static constexpr const char* STARTUP_SCENE = "Startup";
    std::vector<Level> Levels;
    void Reflect(Reflector& r) { r.Field("Levels", Levels); }

    // Null when the id is unknown.
    const Level* FindById(int levelId);
    // Null when no level has that order.
    const Level* GetLevelByOrder(int order);
    // -1 when the id is unknown.
    int GetOrderById(int levelId);
    bool IsLevelExist(int order);
    // "<JSON path>: <reason>" for the first scene the game would load that has
    // no file below the current asset root; empty when all are there.
    std::string MissingScene() const;
    // The same for the scenes a game cannot start without: the start-up scene
    // and the first level's. A later floor's missing scene only keeps its stairs closed.
    std::string MissingStartScene() const;
    // The level names a scene that exists below the current asset root.
    static bool HasScene(const Level& level);
    const std::map<int, Level>& LevelsDictionary();

private:
    void EnsureMaps();
    bool isLoaded = false;
    std::map<int, Level> levelsDictionary;
    std::map<int, Level> levelsDictionarybyOrder;
};

}  // namespace tt
