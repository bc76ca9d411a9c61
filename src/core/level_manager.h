// LevelManager: the level being played (ActiveLevelId) and the highest level
// reached (MaxLevel), both kept in the saved game's State map; loads a
// level's scene and announces every change with BeforeLevelLoad (just before
// the scene is replaced) and LevelLoaded (after any scene has loaded).
// Persistent manager, disabled in the start-up scene until GameStarter
// enables it; main thread.
#pragma once
#include "core/level_collection.h"
#include "core/singleton.h"
#include "engine/event.h"

namespace tt {

class LevelManager : public Singleton<LevelManager> {
public:
    TT_SINGLETON(LevelManager)

    // By LevelId; -1 loads the remembered active level.
    void LoadLevel(int activeLevel);
    // Raises MaxLevel to the next order, if there is one.
    bool LevelUp();
    // MaxLevel back to the level of order 0 (nothing saved or loaded).
    void ResetLevel();
    int GetActiveLevelOrder();
    int GetOrderByLevelId(int levelId);
    LevelCollection* Collection();

    int ActiveLevelId = 0;
    Level MaxLevel;
    Event<> LevelLoaded;
    Event<> BeforeLevelLoad;

private:
    void Load();
    void LoadData();
    void SaveData();
    const Level* FirstLevel();

    LevelCollection* levelCollection = nullptr;
    bool isLoaded = false;
};

}  // namespace tt
