// TileUnlockTutorial: the step that points at the sign of the first tile for
// sale (expansion 2); buying it while the step runs finishes it. A level
// where that tile is missing or already bought skips the step with one log
// line, so the chain still reaches the first save. Owned by the
// TutorialManager; main thread.
#pragma once
#include <cstdint>

#include "core/progress_types.h"
#include "tutorial/itutorial.h"

namespace tt {

class TileUnlockTutorial : public ITutorial {
public:
    static constexpr int EXPENDABLE_ID = 2;
    static constexpr TutorialType TUTORIAL_TYPE = TutorialType::TileUnlockTutorial;
    static constexpr const char* TEXT = "UNLOCK NEW TILES";
    static constexpr float NEXT_STEP_DELAY_SECONDS = 0.2f;

    void ShowTutorial(Action callback) override;
    void OnTutorialFinish(TutorialType type);

private:
    Action callback;
    std::uint32_t subscription = 0;
};

}  // namespace tt
