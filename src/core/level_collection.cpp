/*
 * Checks that the scenes named by the level list exist and answers look-ups by id or order. Both
 * maps are filled together from Levels on the first query and never rebuilt, so Levels must be
 * complete by then. The pointers handed out lead into those maps and stay valid while the
 * collection stays in place.
 */
#include "core/level_collection.h"

#include "engine/json_reader.h"
#include "engine/resources.h"

namespace tt {

namespace {

// The record as the loader reads it, then the scenes it names.
bool CheckLevelCollection(std::string_view path, std::string& error) {
    // A file that fails here never reaches the second read, whose own result is therefore not
    // tested.
    if (!Resources::CheckAsset<LevelCollection>(path, error)) return false;
    Json doc;
    Resources::ReadJsonFile(path, doc, error);
    LevelCollection collection;
    JsonReader reader(doc);
    reader.Read(collection);
    error = collection.MissingScene();
    return error.empty();
}

}  // namespace

// The initializer runs for its side effect, registering the checker at program start; the value
// itself is not read.
[[maybe_unused]] static const bool LEVEL_COLLECTION_REGISTERED =
    Resources::RegisterAsset(LevelCollection::PATH, &CheckLevelCollection);

std::string LevelCollection::MissingScene() const {
    const std::string startup = std::string("Scenes/") + STARTUP_SCENE;
    if (!Resources::Exists(startup))
        return "$: the start-up scene " + Resources::FileNameOf(startup) + " does not exist";
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const std::string scene = "Scenes/" + Levels[i].SceneName;
        // An empty name is tested separately, because the path would then be just the folder.
        if (Levels[i].SceneName.empty() || !Resources::Exists(scene))
            return "$.Levels[" + std::to_string(i) + "].SceneName: no scene " + Resources::FileNameOf(scene);
    }
    return {};
}

std::string LevelCollection::MissingStartScene() const {
    const std::string startup = std::string("Scenes/") + STARTUP_SCENE;
    if (!Resources::Exists(startup))
        return "$: the start-up scene " + Resources::FileNameOf(startup) + " does not exist";
    // Levels.size() stands for no level found yet. Orders 2, 0, 1 give index 1; of equal orders
    // the earlier entry wins, and an empty list reports nothing.
    std::size_t first = Levels.size();
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (first == Levels.size() || Levels[i].Order < Levels[first].Order) first = i;
    if (first < Levels.size() && !HasScene(Levels[first]))
        return "$.Levels[" + std::to_string(first) + "].SceneName: no scene " +
               Resources::FileNameOf("Scenes/" + Levels[first].SceneName);
    return {};
}

bool LevelCollection::HasScene(const Level& level) {
    return !level.SceneName.empty() && Resources::Exists("Scenes/" + level.SceneName);
}

void LevelCollection::EnsureMaps() {
    if (isLoaded) return;
    isLoaded = true;
    for (const Level& l : Levels) {
        levelsDictionary[l.LevelId] = l;
        levelsDictionarybyOrder[l.Order] = l;
    }
}

const Level* LevelCollection::FindById(int levelId) {
    EnsureMaps();
    auto it = levelsDictionary.find(levelId);
    return it == levelsDictionary.end() ? nullptr : &it->second;
}

const Level* LevelCollection::GetLevelByOrder(int order) {
    EnsureMaps();
    auto it = levelsDictionarybyOrder.find(order);
    return it == levelsDictionarybyOrder.end() ? nullptr : &it->second;
}

int LevelCollection::GetOrderById(int levelId) {
    const Level* l = FindById(levelId);
    return l ? l->Order : -1;
}

bool LevelCollection::IsLevelExist(int order) {
    EnsureMaps();
    return levelsDictionarybyOrder.count(order) != 0;
}

// Iterates in ascending LevelId, which need not be the playing order.
const std::map<int, Level>& LevelCollection::LevelsDictionary() {
    EnsureMaps();
    return levelsDictionary;
}

}  // namespace tt
