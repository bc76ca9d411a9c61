#include "core/level_collection.h"

#include "engine/resources.h"

namespace tt {

TT_REGISTER_ASSET(LevelCollection, "Configurations/LevelCollection");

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

const std::map<int, Level>& LevelCollection::LevelsDictionary() {
    EnsureMaps();
    return levelsDictionary;
}

}  // namespace tt
