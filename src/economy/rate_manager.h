// RateManager: decides when the game may ask the player for a rating - on
// a finished tutorial step, at most once every "RateDayRange" days (remote
// value) - and records the moment in the saved game's State map. No prompt
// is shown. Persistent manager; main thread.
#pragma once
#include <cstdint>

#include "core/progress_types.h"
#include "core/singleton.h"

namespace tt {

class RateManager : public Singleton<RateManager> {
public:
    TT_SINGLETON(RateManager)

    void Awake() override;
    void OnEnable() override;
    void CheckRateUsShowByTutorialType(TutorialType type);
    std::int64_t LastRateUsShowTime() const { return lastRateUsShowTime; }

private:
    void Load();
    void Save();
    int completedLevelCount = 0;
    std::int64_t lastRateUsShowTime = 0;
};

}  // namespace tt
