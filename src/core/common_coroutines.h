// CommonCoroutines: ready-made routines that several subsystems start, on
// their own component or through CoroutineDispatcher. Each returns a Routine
// that does nothing until started.
#pragma once
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class CommonCoroutines {
public:
    // Waits delaySeconds (scaled), then sets the object active or inactive;
    // nothing happens if the object is gone by then.
    static Routine SetActivateDelay(Ref<GameObject> target, bool activate, float delaySeconds);
};

}  // namespace tt
