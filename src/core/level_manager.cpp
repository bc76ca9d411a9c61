/*
 * Restores the active and highest levels from the saved game and moves play between level scenes.
 * The first call that needs the collection runs Load, which reads it, hooks scene loading and then
 * applies the saved ids. LoadLevel settles on a level, raises the maximum if needed, refreshes the
 * station records, raises BeforeLevelLoad and only then replaces the scene.
 */
#include "core/level_manager.h"

#include "core/data_service.h"
#include "core/interactable_save_service.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(LevelManager)

namespace {
StateMap& States() {
    return DataService::Dictionary<StateMap>();
}
}  // namespace

LevelCollection* LevelManager::Collection() {
    Load();
    return levelCollection;
}

// Does not call Load itself, so callers run that first. Null when there is no collection or it has
// no level of order 0.
const Level* LevelManager::FirstLevel() {
    return levelCollection ? levelCollection->GetLevelByOrder(0) : nullptr;
}

void LevelManager::Load() {
    if (isLoaded) return;
    // Set before the work, so a failed load is not tried again and the scene event is subscribed
    // only once.
    isLoaded = true;
    levelCollection = Resources::Load<LevelCollection>(LevelCollection::PATH);
    // Any scene load counts as a level load (the start-up scene included).
    World::Current().Scenes().sceneLoaded.Subscribe(this,
                                                    [this](const std::string&) { LevelLoaded.Invoke(); });
    LoadData();
}

void LevelManager::LoadData() {
    // Reads State directly, so a save without that map gives null here and both look-ups below are
    // skipped.
    const StateMap* saved = DataService::GetData().State ? &*DataService::GetData().State : nullptr;
    const Level* first = FirstLevel();
    if (!first) {
        Log::Error("LevelManager: {} has no level of order 0", Resources::FileNameOf(LevelCollection::PATH));
        return;
    }
    MaxLevel = *first;
    if (const int* savedMax = saved ? saved->Find(StateType::Level) : nullptr) {
        if (const Level* l = levelCollection->FindById(*savedMax)) {
            MaxLevel = *l;
        } else {
            Log::Error("LevelManager: saved level {} no longer exists; starting from level {}", *savedMax,
                       first->LevelId);
        }
    }
    // Without a usable saved active level, play resumes on the highest level reached.
    ActiveLevelId = MaxLevel.LevelId;
    if (const int* savedActive = saved ? saved->Find(StateType::ActiveLevel) : nullptr) {
        if (levelCollection->FindById(*savedActive)) {
            ActiveLevelId = *savedActive;
        } else {
            Log::Error("LevelManager: saved active level {} no longer exists; playing level {}", *savedActive,
                       MaxLevel.LevelId);
        }
    }
    Log::Info("Level Loaded Active: {} max: {}", ActiveLevelId, MaxLevel.LevelId);
}

void LevelManager::SaveData() {
    // Before Load the fields hold only defaults, which would overwrite the saved progress.
    if (!isLoaded) return;
    StateMap& states = States();
    states.Set(StateType::ActiveLevel, ActiveLevelId);
    states.Set(StateType::Level, MaxLevel.LevelId);
}

void LevelManager::LoadLevel(int activeLevel) {
    Load();
    if (!levelCollection || !FirstLevel()) {
        Log::Error("LevelManager: no levels to load");
        return;
    }
    // A requested level is checked fully before ActiveLevelId changes, so a refused request leaves
    // the active level and the scene as they were.
    if (activeLevel != -1) {
        const Level* wanted = levelCollection->FindById(activeLevel);
        if (!wanted) {
            Log::Error("LevelManager: level {} does not exist", activeLevel);
            return;
        }
        if (!LevelCollection::HasScene(*wanted)) {
            Log::Error("LevelManager: level {} names scene '{}', which does not exist; the game stays here",
                       activeLevel, wanted->SceneName);
            return;
        }
        ActiveLevelId = activeLevel;
    }
    const Level* active = levelCollection->FindById(ActiveLevelId);
    if (active && !LevelCollection::HasScene(*active)) {
        Log::Error(
            "LevelManager: the saved level {} names scene '{}', which does not exist; starting on the first "
            "floor",
            ActiveLevelId, active->SceneName);
        active = nullptr;
    }
    if (!active) active = FirstLevel();
    // LevelUp goes one order at a time: with a maximum of order 1, entering order 2 raises it to
    // 2, while entering order 0 leaves it alone.
    if (MaxLevel.Order < active->Order) LevelUp();
    // Stations of the level that is going away keep what they hold.
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RefreshAll();
    BeforeLevelLoad.Invoke();
    SceneManager::LoadScene(active->SceneName);
    // Loading the remembered level (-1) chooses nothing new, so only an explicit choice is saved
    // here.
    if (activeLevel != -1) SaveData();
}

bool LevelManager::LevelUp() {
    Load();
    if (!levelCollection) return false;
    // Orders must follow without gaps: with 0, 1 and 3 the climb ends at 1, because no order 2 is
    // found.
    const Level* next = levelCollection->GetLevelByOrder(MaxLevel.Order + 1);
    if (!next) return false;
    MaxLevel = *next;
    SaveData();
    return true;
}

// ActiveLevelId stays as it is, and the lowered maximum reaches the saved game only with the next
// SaveData.
void LevelManager::ResetLevel() {
    Load();
    if (const Level* first = FirstLevel()) MaxLevel = *first;
}

int LevelManager::GetActiveLevelOrder() {
    return GetOrderByLevelId(ActiveLevelId);
}

int LevelManager::GetOrderByLevelId(int levelId) {
    Load();
    return levelCollection ? levelCollection->GetOrderById(levelId) : -1;
}

}  // namespace tt
